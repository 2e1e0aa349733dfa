#pragma once

#include "AmbienteProva.h"

#include <QFile>
#include <QProcess>

// A test of the command line: the program runs from a copy in the test's own program folder, so
// the working files it writes beside itself stay there.
class AmbienteCli : public AmbienteProva {
protected:
    AmbienteCli()
    {
        m_cli = cartellaProgramma() + QStringLiteral("/tormavellino-cli");
        QFile::copy(QStringLiteral(TORMAVELLINO_CLI), m_cli);
    }

    // Runs a verb on the test's database; the output and errors stay in uscita and errori.
    int esegui(const QStringList& argomenti)
    {
        stato.dbDati.reset();
        QProcess processo;
        processo.start(m_cli, QStringList{QStringLiteral("--database"), fileDatabase()} + argomenti);
        EXPECT_TRUE(processo.waitForFinished(60000));
        uscita = QString::fromUtf8(processo.readAllStandardOutput());
        errori = QString::fromUtf8(processo.readAllStandardError());
        return processo.exitCode();
    }

    QString uscita, errori;

private:
    QString m_cli;
};
