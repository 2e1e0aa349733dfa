#pragma once

#include "core/StatoCondiviso.h"
#include "exchange/CaricoFornitura.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

class Database;

// The producer supply file being loaded: a header (0), applications (1), each followed by its
// certificates (2), each followed by its producers (3); 300 Windows-1252 bytes a record. Texts are
// kept as they stand, trailing blanks included; numbers get their decimal comma back.
class CaricoProduttori : public CaricoFornitura {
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

    CaricoProduttori(Contesto& contesto, Registro& registro);

    bool Controllodati() override;

private:
    // The records stay as read; their fields are cut when they are checked and written.
    struct Utf {
        QByteArrayView riga;
        QString QUADRATURA;  // the flag of the header read before the certificate
        std::vector<QByteArrayView> produttori;
    };
    struct Domanda {
        QByteArrayView riga;
        std::vector<Utf> certificati;
    };

    void Azzera() override;
    std::span<const CampoRecord> CampiNumerici(char tipo) const override;
    bool GiaCaricata() override;
    // The last application has a certificate.
    bool DaCaricare() const override { return m_contaUtf != 0; }
    void ScriviDatabase() override;
    std::vector<TabellaContata> TabelleContate() const override;

    void Tipo_0(QByteArrayView sLinea) override;
    void Tipo_1(QByteArrayView sLinea) override;
    void Tipo_2(QByteArrayView sLinea) override;
    void Tipo_3(QByteArrayView sLinea) override;
    RecordDomandaProduttore LeggiDomanda(QByteArrayView sLinea) const;
    RecordUtf LeggiUtf(const Utf& certificato);
    RecordProduttore LeggiProduttore(QByteArrayView sLinea, const RecordColore& colore);
    // The colour of a code, looked up once; ID_COLORE 0 when TAB_COLORE lacks it.
    const RecordColore& Colore(QByteArrayView codice);
    bool VerificaCloniDomnadaInArray(QByteArrayView sNumeroDomanda) const;
    void ValoreScarto(const QString& sMSG, QByteArrayView domanda, const QString& sFattura = QString());
    void ControllaCertificati(const Domanda& domanda);

    Registro& m_registro;
    Testata m_testata;
    std::vector<Domanda> m_domande;
    QHash<QByteArrayView, int> m_ricorrenze;              // application number -> copies in the file
    QHash<QString, std::array<QString, 2>> m_province;    // abbreviation -> name, statistical code
    QHash<QByteArrayView, RecordColore> m_colori;         // colour code -> its row
    qint64 m_contaUtf = 0;                                // certificates of the last application
};
