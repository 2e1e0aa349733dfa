/*
 * Entry point: sets the application's name, version, icon and Italian conventions, then prepares
 * the user's data folder, ending with a critical message and exit code 1 if it cannot be used.
 * Otherwise it builds the shared context, shows the start-up window and runs the event loop.
 */
#include "widgets/ConvenzioniFinestra.h"
#include "widgets/ServiziQt.h"
#include "core/CartelleProgramma.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "app/frmSpalsh.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tormavellino"));
    QApplication::setApplicationVersion(QStringLiteral(TORMAVELLINO_VERSIONE));
    QGuiApplication::setDesktopFileName(QStringLiteral("tormavellino"));
    QApplication::setWindowIcon(ConvenzioniFinestra::IconaProgramma());
    ConvenzioniFinestra::ImpostaItaliano(applicazione);

    StatoCondiviso stato;
    ServiziQt servizi;
    // Installed, the first start makes the user's data folder; one that cannot be used ends the run.
    const QString cartellaInutilizzabile = CartelleProgramma::DelProcesso().Prepara();
    if (!cartellaInutilizzabile.isEmpty()) {
        servizi.messaggi.mostra({Icona::Critico, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA, cartellaInutilizzabile});
        return 1;
    }
    // The context refers to stato and servizi, which live in main and so outlast the event loop.
    Contesto contesto{stato, servizi.servizi()};

    frmSpalsh avvio(contesto);
    avvio.show();
    return QApplication::exec();
}
