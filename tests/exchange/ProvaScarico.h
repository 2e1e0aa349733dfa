#pragma once

#include "AmbienteProva.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

// An environment with data for an export: the application chosen as the selection window
// chooses it, the distillery loaded, a destination folder and two diskette drives.
// The case folders below `casi`, as the parameters of a golden-file test, and their test names.
std::vector<std::string> CartelleDeiCasi(const QString& casi);
std::string NomeDelCaso(const ::testing::TestParamInfo<std::string>& info);

class ProvaScarico : public AmbienteProva {
protected:
    ProvaScarico();

    void eseguiSql(const QString& sql);
    void caricaFile(const QString& fileSql);
    // An application 00000012345 with one invoice, a distillery and PROG at 41.
    void caricaDomandaSemplice();
    void selezionaDomanda(qint32 idDomanda);
    // The producer-side application, as the producer selection window chooses it.
    void selezionaDomandaProduttore(qint32 idDomanda);
    // One row with the given columns, each value as given or a plain default.
    Istruzione riga(const std::map<QString, QString>& valori, std::map<QString, QString> modifiche);

    static QByteArray contenuto(const QString& file);
    QString prog() { return leggi(QStringLiteral("SELECT PROG FROM PROG_DSK")); }
    // SCAR and PROG_INVIO of the application, as "S 1".
    QString flag(qint32 idDomanda);

    QTemporaryDir destinazione;
    QTemporaryDir dischettoA;
    QTemporaryDir dischettoB;
};
