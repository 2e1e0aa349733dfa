/*
 * Changes the current distiller application's number. The base FinestraCambioNumero gets two
 * integer-only fields of Domanda::LunghezzaNumero characters each, one for the current number and
 * one for the new number, together with the current application's number. Saving passes both
 * numbers, the application's id and its article type to Domanda::CambiaNumero, then hands the
 * result to ConcludiCambioDomanda.
 */
#include "distiller/frmCambioDomanda.h"

#include "core/Contesto.h"
#include "distiller/Domanda.h"
#include "help/Help.h"
#include "widgets/CampoTesto.h"

frmCambioDomanda::frmCambioDomanda(Contesto& contesto, QWidget* parent)
    : FinestraCambioNumero(contesto,
                           {"frmCambioDomanda", "Cambio", "Cambio numero di domanda", "frmCambioDomanda CmdDATI_Click"},
                           {{{"N°Domanda", "DOMANDA", "Numero Domanda", Domanda::LunghezzaNumero,
                              {Md_FunzioniGenerali::Keypress_Integer}},
                             {"N° Domanda nuovo", "DOMANDA_NUOVA", "Numero U.T.F.", Domanda::LunghezzaNumero,
                              {Md_FunzioniGenerali::Keypress_Integer}}}},
                           contesto.stato.DomandaCorrente.DOMANDA, parent)
{
    riempiInUscita(Domanda::LunghezzaNumero);
}

void frmCambioDomanda::Aiuto()
{
    Help::MostraHelp(m_contesto, QStringLiteral("frmCambioDomanda"));
}

void frmCambioDomanda::Salva()
{
    const RecordDomanda& corrente = m_contesto.stato.DomandaCorrente;
    // Field 2 holds the new number and field 1 the current one, and they go to CambiaNumero in
    // that order.
    ConcludiCambioDomanda(Domanda::CambiaNumero(m_contesto, TxtDati(2)->text(), TxtDati(1)->text(),
                                                corrente.ID_DOMANDA, corrente.TIPO_ARTICOLO));
}
