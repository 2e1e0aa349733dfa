/*
 * Changes the current producer application's number on top of FinestraCambioNumero. Field 1 shows
 * the current number and field 2 takes the new one, both limited to integers and to
 * DomandaProduttore::LunghezzaNumero characters. Salva passes the new number, the application's id
 * and its article type to DomandaProduttore::CambiaNumero, and the base class's
 * ConcludiCambioDomanda handles the answer.
 */
#include "producer/frmProduttori_CambioDomanda.h"

#include "core/Contesto.h"
#include "help/Help.h"
#include "producer/DomandaProduttore.h"
#include "widgets/CampoTesto.h"

frmProduttori_CambioDomanda::frmProduttori_CambioDomanda(Contesto& contesto, QWidget* parent)
    : FinestraCambioNumero(contesto,
                           {"frmProduttori_CambioDomanda", "Cambio domanda del produttore",
                            "Cambio numero di domanda del produttore", "frmProduttori_CambioDomanda.Cmddati_CLick"},
                           {{{"N°Domanda ", "DOMANDA", "Numero Domanda", DomandaProduttore::LunghezzaNumero,
                              {Md_FunzioniGenerali::Keypress_Integer}},
                             {"N° Domanda nuovo", "DOMANDA_NUOVA", "Nuovo numero domanda", DomandaProduttore::LunghezzaNumero,
                              {Md_FunzioniGenerali::Keypress_Integer}}}},
                           contesto.stato.DomandaProduttoreCorrente.DOMANDA, parent)
{
    riempiInUscita(DomandaProduttore::LunghezzaNumero);
}

void frmProduttori_CambioDomanda::Aiuto()
{
    Help::MostraHelp(m_contesto, QStringLiteral("frmCambioDomanda"));
}

void frmProduttori_CambioDomanda::Salva()
{
    const RecordDomandaProduttore& corrente = m_contesto.stato.DomandaProduttoreCorrente;
    // The article type travels with the id into DomandaProduttore::CambiaNumero.
    ConcludiCambioDomanda(DomandaProduttore::CambiaNumero(m_contesto.db(), TxtDati(2)->text(),
                                                          corrente.ID_DOMANDA_PRODUTTORE, corrente.TIPO_ARTICOLO));
}
