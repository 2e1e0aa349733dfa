#include "widgets/ConvenzioniFinestra.h"
#include "widgets/ServiziQt.h"
#include "core/Contesto.h"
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
    Contesto contesto{stato, servizi.servizi()};

    frmSpalsh avvio(contesto);
    avvio.show();
    return QApplication::exec();
}
