#pragma once

#include "exchange/CaricoFornitura.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class Database;

// The distiller supply file being loaded: a header (0), applications (1), each followed by its
// invoices (2) and delivery notes (3); 260 Windows-1252 bytes a record. Texts are kept as they
// stand, trailing blanks included; numbers get their decimal comma back.
class CaricoFatture : public CaricoFornitura {
public:
    struct Testata {
        QString CAMPAGNA, NUMERO_DOMANDE, NUMERO_FATTURE, NUMERO_BOLLE, DATA_FORNITURE, PROGRESSIVO_FORNITURA;
    };

    explicit CaricoFatture(Contesto& contesto);

    bool Controllodati() override;

private:
    // The records stay as read; their fields are cut when they are checked and written.
    struct Fattura {
        QByteArrayView riga;
        qint64 ID_LAVORAZIONE = 0;
    };
    struct Domanda {
        QByteArrayView riga;
        qint64 ID_VARIETA = 0;
        std::vector<Fattura> fatture;
        std::vector<QByteArrayView> bolle;
    };

    void Azzera() override;
    std::span<const CampoRecord> CampiNumerici(char tipo) const override;
    bool GiaCaricata() override;
    bool DaCaricare() const override { return !m_domande.empty(); }
    void ScriviDatabase() override;
    void DopoIlCarico() override;
    std::vector<TabellaContata> TabelleContate() const override;

    void Tipo_0(QByteArrayView sLinea) override;
    void Tipo_1(QByteArrayView sLinea) override;
    void Tipo_2(QByteArrayView sLinea) override;
    void Tipo_3(QByteArrayView sLinea) override;
    bool VerificaCloniDomnadaInArray(const Domanda& domanda) const;
    void ValoreScarto(const QString& sMSG, const Domanda& domanda, const QString& sFattura = QString(),
                      const QString& sBolla = QString());
    void TogliFattureSenzaData(Database& db);
    void MostraScartati();

    Testata m_testata;
    std::vector<Domanda> m_domande;
    QHash<QByteArrayView, int> m_ricorrenze;  // application number and progressive -> copies in the file
    QStringList m_fattureScartate;           // invoices without a delivery date, removed or not written
};
