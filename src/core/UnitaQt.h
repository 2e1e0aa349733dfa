#pragma once

#include "core/Servizi.h"

// Drive A: and B: are the mount points /media/floppy0 and /media/floppy1.
class UnitaQt : public ServizioUnita {
public:
    UnitaQt(QString radiceA = QStringLiteral("/media/floppy0"), QString radiceB = QStringLiteral("/media/floppy1"));
    QString unitaDelPercorso(const QString& percorso) const override;
    QString radice(const QString& unita) const override;
    QStringList fileDellaRadice(const QString& unita) override;
    void cancellaFile(const QString& unita, const QString& nomeFile) override;
    qint64 spazioLibero(const QString& unita) override;
    void copiaFile(const QString& sorgente, const QString& destinazione) override;

    // The files of a folder as the root of a diskette is listed: hidden files (a name starting with
    // a dot, or the hidden or system mark of a FAT medium), system entries and folders are not seen.
    static QStringList fileVisibili(const QString& cartella);

private:
    QString radicePronta(const QString& unita) const;
    QString m_radiceA;
    QString m_radiceB;
};
