/*
 * Builds the export window for the current producer application, giving the base window its name,
 * title and DOMANDA, and the ScaricoConferimenti object that does the work.
 */
#include "producer/frmProduttori_Scarico.h"

#include "core/Contesto.h"

frmProduttori_Scarico::frmProduttori_Scarico(Contesto& contesto, QWidget* parent)
    : FinestraScarico(contesto, QStringLiteral("frmProduttori_Scarico"), QStringLiteral("Scarico domande delle distillerie"),
                      contesto.stato.DomandaProduttoreCorrente.DOMANDA, parent),
      m_scarico(contesto)
{
}
