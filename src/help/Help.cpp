/*
 * Hands a new FrmHelp for the key to the window service to open as modal.
 */
#include "help/Help.h"

#include "core/Contesto.h"
#include "help/FrmHelp.h"

void Help::MostraHelp(Contesto& contesto, const QString& vNomeForm)
{
    contesto.servizi.finestre.apri(new FrmHelp(contesto, vNomeForm), ModoFinestra::Modale);
}
