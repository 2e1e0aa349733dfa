#pragma once

#include "core/Servizi.h"
#include "core/StatoCondiviso.h"
#include "exchange/CorniceCarico.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

class Database;
struct Contesto;

// The producer supply file being loaded: a header (0), applications (1), each followed by its
// certificates (2), each followed by its producers (3); 300 Windows-1252 bytes a record. Texts are
// kept as they stand, trailing blanks included; numbers get their decimal comma back.
class CaricoProduttori {
public:
    // Where the rows go: the storing operations of the producer entry windows, inserting. Each
    // raises a failure; the import runs them inside its own transaction.
    class Registro {
    public:
        virtual ~Registro() = default;
        // The new application's identifier.
        virtual qint32 registraDomanda(Database& db, const RecordDomandaProduttore& domanda) = 0;
        // The new certificate's identifier; `utf.ID_DOMANDA` is its application.
        virtual qint32 registraUtf(Database& db, const RecordUtf& utf) = 0;
        // The producer with its colour, tied to certificate `idUtf`.
        virtual void registraProduttore(Database& db, const RecordProduttore& produttore, const RecordColore& colore,
                                        qint32 idUtf) = 0;
    };

    struct Testata {
        QString Campagnafornitura, Numero_versione, Distilleria_CODI_FISC, Distilleria_RAGI_SOCI, Data_forniture, ARTICOLO,
            PROGRESSIVO_fornitura, QUADRATURA;
    };
    struct Produttore {
        RecordProduttore produttore;
        RecordColore colore;  // ID_COLORE 0 when TAB_COLORE lacks the code
    };
    struct Utf {
        RecordUtf utf;
        std::vector<Produttore> produttori;
    };
    struct Domanda {
        RecordDomandaProduttore domanda;
        std::vector<Utf> certificati;
    };
    using Scarto = CorniceCarico::Scarto;

    enum class Esito {
        Caricata,
        LunghezzaErrata,
        GiaCaricata,
        SenzaCertificati,  // the last application has no certificate: nothing loaded
        Scartata,          // applications rejected: nothing loaded
        NonRiuscita,       // a failure: nothing loaded
    };

    CaricoProduttori(Contesto& contesto, Registro& registro);

    CorniceCarico& cornice() { return m_cornice; }

    // The whole import of a chosen file, with its messages.
    Esito BATTONCARICA(const QString& file);

    // One record into memory.
    void Tipo_0(const QByteArray& sLinea);
    void Tipo_1(const QByteArray& sLinea);
    void Tipo_2(const QByteArray& sLinea);
    void Tipo_3(const QByteArray& sLinea);

    // The checks; false after a failure. Rejections go into scarti().
    bool Controllodati();
    // Writes the rejected list and shows it; the file written, "" after a failure.
    QString ScriviNote();
    // Every database write in one transaction; false after a failure, with nothing written.
    bool AllineaDB();

    const Testata& testata() const { return m_testata; }
    const std::vector<Domanda>& domande() const { return m_domande; }
    const std::vector<Scarto>& scarti() const { return m_scarti; }

    // Called as records are read: records so far, bytes so far, bytes of the file; and once
    // with `inCorso` false when the work ends.
    std::function<void(qint64 record, qint64 letti, qint64 totale)> avanzamento;
    std::function<void(bool inCorso)> lavoro;

private:
    bool Leggi(const QString& file, Esito& esito);
    bool ctrlCloni(const QString& sql, const QVariantList& valori);
    bool VerificaCloniDomnadaInArray(const QString& sNumeroDomanda) const;
    void ValoreScarto(const QString& sMSG, const QString& sDomanda, const QString& sFattura = QString());
    void ControllaCertificati(const Domanda& domanda);
    void ScriviDatabase();
    void mostra(Icona icona, const QString& testo);

    Contesto& m_contesto;
    Registro& m_registro;
    CorniceCarico m_cornice;
    Testata m_testata;
    std::vector<Domanda> m_domande;
    std::vector<Scarto> m_scarti;
    QHash<QString, int> m_ricorrenze;                     // application number -> copies in the file
    QHash<QString, std::array<QString, 2>> m_province;    // abbreviation -> name, statistical code
    QHash<QString, RecordColore> m_colori;                // colour code -> its row, id 0 when unknown
    qint64 m_contaUtf = 0;                                // certificates of the last application
};
