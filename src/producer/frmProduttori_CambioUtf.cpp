/*
 * Changes the current certificate's number on top of FinestraCambioNumero. Field 1 shows the
 * stored number and field 2 takes the new one. Salva calls Utf::CambiaNumero with the
 * certificate's id and its application's id, and Concludi shows the texts for a missing or
 * duplicate number.
 */
#include "producer/frmProduttori_CambioUtf.h"

#include "core/Contesto.h"
#include "help/Help.h"
#include "producer/Utf.h"
#include "widgets/CampoTesto.h"

frmProduttori_CambioUtf::frmProduttori_CambioUtf(Contesto& contesto, QWidget* parent)
    : FinestraCambioNumero(contesto,
                           {"frmProduttori_CambioUtf", "Cambio Certificato UTF", "Cambio Numero certificato UTF",
                            "frmProduttori_CambioUTF.Cmddati_CLick"},
                           {{{"Certificato UTF", "NUMERO_CERTIFICATO_UTF", "Certificato UTF", 11, {}},
                             {"Certificato UTF nuovo", "NUMERO_CERTIFICATO_UTF_NUOVO", "Nuovo certificato UTF", 9,
                              {Md_FunzioniGenerali::Keypress_Upper, Md_FunzioniGenerali::Keypress_Testo}}}},
                           contesto.stato.UtfCorrente.NUMERO_CERTIFICATO_UTF, parent)
{
}

void frmProduttori_CambioUtf::Aiuto()
{
    Help::MostraHelp(m_contesto, QStringLiteral("frmCambioUTF"));
}

void frmProduttori_CambioUtf::Salva()
{
    const RecordUtf& corrente = m_contesto.stato.UtfCorrente;
    // The two texts are for a missing number and for one another certificate already has.
    Concludi(Utf::CambiaNumero(m_contesto.db(), TxtDati(2)->text(), corrente.ID_UTF, corrente.ID_DOMANDA),
             QStringLiteral("Inserire il nuovo certificato UTF. "), QStringLiteral("Il nuovo certificato UTF è già esistente. "));
}
