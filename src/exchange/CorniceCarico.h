#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

struct Contesto;

// What the imports share: the file name, the folder choice, the working copy in the program
// folder and the reading of its records.
class CorniceCarico {
public:
    enum class Lettura { Completa, LunghezzaErrata, Interrotta };

    // One item of the rejected list.
    struct Scarto {
        QString sDomanda, sProgressivo, sFattura, sBolla, sMSG;
    };

    // `tipoFornitura` goes into the file name ("FAT", "CONF"); `lunghezzaRecord` is the length
    // of every line once its line end is removed.
    CorniceCarico(Contesto& contesto, QString tipoFornitura, int lunghezzaRecord);

    // "ART30" + kind + campaign + ".txt"
    QString NomeFile(const QString& campagna) const;
    // The folder chooser until a folder holds the expected file: its full path, or "" when the
    // user gives up.
    QString CercaFileFornitura(const QString& nomeFile, const QString& prompt);

    // The name the working copies of this program folder begin with (CopiaDiLavoro).
    QString FileCopia() const;
    // The program folder's file of that name.
    QString FileProgramma(const QString& nome) const;

    // Copies the chosen file to a working copy of this run, reads the copy into `contenuto` and
    // hands each line, without its CR LF or LF, to `riga`, with the bytes read so far and the size
    // of the file; `riga` answers false to stop. A line is a view into `contenuto`, valid while it
    // lives. A line of another length is not handed and stops the reading. The copy is removed
    // once read, also after a failure.
    Lettura LeggiFile(const QString& file, QByteArray& contenuto,
                      const std::function<bool(QByteArrayView sLinea, qint64 letti, qint64 totale)>& riga);

    // A field of a read line by its 1-based position, decoded once it is cut.
    static QString Campo(QByteArrayView sLinea, int posizione, int larghezza);

    // Writes "Domande_Scartate.txt" anew in `cartella`, one line and an empty one per item, and
    // shows it; the file written, or "" after a failure, logged with `etichetta`.
    QString ScriviNote(const std::vector<Scarto>& scarti, const QString& etichetta, const QString& cartella);

    int lunghezzaRecord() const { return m_lunghezzaRecord; }

    // Called once the working copy is made, before it is read: lets a test run another import or
    // export in between.
    std::function<void()> dopoLaCopia;

private:
    Contesto& m_contesto;
    QString m_tipoFornitura;
    int m_lunghezzaRecord;
};
