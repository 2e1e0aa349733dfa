#include "distiller/frmScarico.h"

#include "core/Contesto.h"

frmScarico::frmScarico(Contesto& contesto, QWidget* parent)
    : FinestraScarico(contesto, QStringLiteral("frmScarico"), contesto.stato.sTitolo,
                      contesto.stato.DomandaCorrente.DOMANDA, parent),
      m_scarico(contesto)
{
}
