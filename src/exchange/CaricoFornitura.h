#pragma once

#include "core/Servizi.h"
#include "exchange/CorniceCarico.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVarLengthArray>
#include <QVariantList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

struct Contesto;

// A field of a record: its 1-based position and its width.
struct CampoRecord {
    int posizione;
    int larghezza;

    // Its bytes as they stand.
    QByteArrayView in(QByteArrayView sLinea) const { return sLinea.sliced(posizione - 1, larghezza); }
    // Its text, decoded.
    QString testo(QByteArrayView sLinea) const { return CorniceCarico::Campo(sLinea, posizione, larghezza); }
    // Its text decoded on the stack, for a number read at once.
    QVarLengthArray<char16_t, 32> caratteri(QByteArrayView sLinea) const;
    // Digits and blanks only: all that a number field of a supply may hold, so that no number
    // read is longer than its field.
    bool numerico(QByteArrayView sLinea) const;
};

// The import of a supply file, the same for every kind: the file is read whole into memory and
// checked, and only a supply without rejections is written, all of it in one transaction. Each
// kind says how its records are kept, checked and written.
class CaricoFornitura {
public:
    using Scarto = CorniceCarico::Scarto;

    enum class Esito {
        Caricata,
        LunghezzaErrata,  // a line of another length, or a number field holding other than digits
        GiaCaricata,
        NienteDaCaricare,  // "le domande da caricare sono già presenti": nothing loaded
        Scartata,          // applications rejected: nothing loaded
        NonRiuscita,       // a failure: nothing loaded
    };

    virtual ~CaricoFornitura() = default;
    CaricoFornitura(const CaricoFornitura&) = delete;
    CaricoFornitura& operator=(const CaricoFornitura&) = delete;

    CorniceCarico& cornice() { return m_cornice; }

    // A dry run reads, checks and writes the supply as a load does, with the same messages and
    // lists, then rolls every write back: the supply is not registered, the current records stay
    // as they were, no list is left behind.
    void impostaProva(bool prova) { m_prova = prova; }
    // The rows the last dry run would have stored, one kind a line, the name and the rows
    // separated by a tab; 0 each when it stopped before writing.
    QString TestoConteggi() const;

    // The whole import of a chosen file, with its messages.
    Esito BATTONCARICA(const QString& file);

    // The checks; false after a failure. Rejections go into scarti().
    virtual bool Controllodati() = 0;
    // Writes the rejected list and shows it; the file written, "" after a failure or in a dry run.
    QString ScriviNote();
    // Every database write in one transaction (a dry run's own); false after a failure, with nothing written.
    bool AllineaDB();

    const std::vector<Scarto>& scarti() const { return m_scarti; }

    // Called as records are read: records so far, bytes so far, bytes of the file; and once
    // with `inCorso` false when the work ends.
    std::function<void(qint64 record, qint64 letti, qint64 totale)> avanzamento;
    std::function<void(bool inCorso)> lavoro;

protected:
    // `finestra` names the window in the error log's labels.
    CaricoFornitura(Contesto& contesto, const QString& tipoFornitura, int lunghezzaRecord, QString finestra);

    // Forgets the previous file.
    virtual void Azzera() = 0;
    // One record into memory by its type: the header, an application, and the two kinds of
    // records that follow an application. The line lives as long as the file's content, that is
    // until the import ends.
    virtual void Tipo_0(QByteArrayView sLinea) = 0;
    virtual void Tipo_1(QByteArrayView sLinea) = 0;
    virtual void Tipo_2(QByteArrayView sLinea) = 0;
    virtual void Tipo_3(QByteArrayView sLinea) = 0;
    // The number fields of a record of type `tipo`, whose bytes are digits or blanks.
    virtual std::span<const CampoRecord> CampiNumerici(char tipo) const = 0;
    // After the header: the same supply is in the archive already.
    virtual bool GiaCaricata() = 0;
    // Something is left to write once the file is read.
    virtual bool DaCaricare() const = 0;
    // The writes, inside the import's transaction.
    virtual void ScriviDatabase() = 0;
    // After the supply is written and committed, or rolled back by a dry run.
    virtual void DopoIlCarico() {}
    // Where the lists shown to the user are written: the program folder, or in a dry run a
    // folder of its own, removed when the run ends.
    QString CartellaElenchi() const;

    // The rows a load adds: the count's name, the table and its identifier.
    struct TabellaContata {
        QString nome, tabella, id;
    };
    virtual std::vector<TabellaContata> TabelleContate() const = 0;

    // The window's label for the error log: " frmCarico.AllineaDB" and so on.
    QString Etichetta(const QString& routine) const;
    bool ctrlCloni(const QString& sql, const QVariantList& valori);
    // A record out of its place: the failure names the line being read and its record type.
    [[noreturn]] void RecordFuoriPosto(qint32 numero, const QString& descrizione, QByteArrayView sLinea) const;
    void mostra(Icona icona, const QString& testo);
    void ValoreScarto(const Scarto& scarto) { m_scarti.push_back(scarto); }

    Contesto& m_contesto;

private:
    bool Leggi(const QString& file, Esito& esito);
    Esito Carica(const QString& file);

    CorniceCarico m_cornice;
    QString m_finestra;
    QByteArray m_contenuto;  // the file read, which the records look into
    qint64 m_riga = 0;       // the line being read, from 1
    std::vector<Scarto> m_scarti;
    bool m_prova = false;
    std::unique_ptr<QTemporaryDir> m_cartellaProva;
    // What the dry run would store of each kind of row: "Domande", "Fatture"...
    struct Conteggio {
        QString nome;
        qint64 righe = 0;
    };
    std::vector<Conteggio> m_conteggi;
};
