/*
 * Fills an open database with a large synthetic archive for the benchmarks, with one function per
 * side, each inside a single transaction committed at its end. Every parent row is inserted first,
 * and its generated id is read back at once to become the foreign key of its child rows, so the
 * insert-then-read order must hold. The key helpers build the same application, invoice,
 * certificate and fiscal-code values that BenchCarico writes into its supply files, so a raw
 * archive and a loaded one carry matching keys. Apart from these keys, the generated names and the
 * loop counters, every column is a fixed literal.
 */
#pragma once

#include "data/Database.h"

#include <QByteArray>
#include <QString>

// The archive of the import benchmark's sizes: 20,000 distiller applications with 100,000
// invoices and 300,000 delivery notes; 5,000 producer applications with 20,000 certificates and
// 200,000 producers. Written straight into the tables with prepared statements.
namespace ArchivioGrande {

// The products of these three sizes give the row counts of the three distiller tables, and
// BenchCarico's header record writes the same products as its totals.
inline constexpr int Domande = 20000;
inline constexpr int FatturePerDomanda = 5;
inline constexpr int BollePerFattura = 3;

// 5,000 producer applications, 20,000 certificates, 200,000 producers.
inline constexpr int DomandeProduttori = 5000;
inline constexpr int CertificatiPerDomanda = 4;
inline constexpr int ProduttoriPerCertificato = 10;

// Zero-padded to eleven digits, so Domanda(7) gives "00000000007"; the padding does not cut
// numbers wider than eleven digits.
inline QByteArray Domanda(int d)
{
    return QByteArray::number(d).rightJustified(11, '0');
}

inline QByteArray NumeroFattura(int f)
{
    return QByteArray::number(f);
}

// The number is unique across applications because c only runs from 1 to 4: Certificato(3, 2) is
// 3*4+2 = 14, giving "U00000014", and application 4 starts again at 17.
inline QByteArray Certificato(int d, int c)
{
    return "U" + QByteArray::number(d * CertificatiPerDomanda + c).rightJustified(8, '0');
}

// Zero-padded to eleven digits; every caller pads it further to the sixteen of the fiscal code
// field.
inline QByteArray CodiceFiscale(int p)
{
    return QByteArray::number(p).rightJustified(11, '0');
}

// The distiller side.
inline void inserisciGrezzo(Database& db)
{
    // Each statement is prepared once and then re-run for every row, calling azzera and lega
    // before esegui; the commit comes only after the last row.
    Transazione transazione(db);
    Istruzione domanda = db.prepara(QStringLiteral(
        "INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, TIPO_ARTICOLO, ID_VARIETA, STAM, SCAR, DATA_CAMP) "
        "VALUES (?1, '01', '30', 1, 'N', 'N', '2005')"));
    Istruzione fattura = db.prepara(QStringLiteral(
        "INSERT INTO FATTURE (ID_DOMANDA, ID_LAVORAZIONE, NUME_FATT, CODI_FISC, DENOMINAZIONE, DATA_FATT, QTA_PROD, "
        "GRAD, PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, DATA_COMP, QTA_LAVO) "
        "VALUES (?1, 1, ?2, 'RSSMRA80A01H501U', ?3, '12/03/2006', '1234,5000', '11,5000', '2,2810', '123,45', "
        "'24,69', '148,14', '20/03/2006', '05/03/2006', '1234,5000')"));
    Istruzione bolla = db.prepara(QStringLiteral(
        "INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA, QUANTITA_PRODOTTO, GRADO, DATA_PAGA) "
        "VALUES (?1, ?2, '05/03/2006', '411,5000', '11,5000', '20/03/2006')"));
    for (int d = 1; d <= Domande; ++d) {
        domanda.azzera();
        domanda.lega({QString::fromLatin1(Domanda(d))});
        domanda.esegui();
        // Read right after this application's insert and before any child insert, so it is the
        // ID_DOMANDA for its five invoices.
        const qint64 idDomanda = db.ultimoIdInserito();
        for (int f = 1; f <= FatturePerDomanda; ++f) {
            fattura.azzera();
            // The invoice number is padded to 15 characters and the name to 50, the widths the
            // supply file gives these two fields.
            fattura.lega({idDomanda, QString::number(f).leftJustified(15),
                          QStringLiteral("CANTINA SOCIALE DI CÀ FOSCARI %1").arg(d).leftJustified(50)});
            fattura.esegui();
            const qint64 idFattura = db.ultimoIdInserito();
            for (int b = 1; b <= BollePerFattura; ++b) {
                bolla.azzera();
                // Note numbers repeat across applications: "B-2-3" occurs under every application,
                // and only FK_ID_FATTURA tells those notes apart.
                bolla.lega({idFattura, QStringLiteral("B-%1-%2").arg(f).arg(b).leftJustified(20)});
                bolla.esegui();
            }
        }
    }
    transazione.commit();
}

// The producer side.
inline void inserisciGrezzoProduttori(Database& db)
{
    Transazione transazione(db);
    Istruzione domanda = db.prepara(QStringLiteral(
        "INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, ANTICIPO_RICEVUTO, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, DATA_CAMP) "
        "VALUES (?1, '000000001234,56', '30', 'N', 'N', '1', '2005')"));
    Istruzione utf = db.prepara(QStringLiteral(
        "INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, SIGLA_UFFICIO_UTF_PROVINCIA, "
        "ISTAT_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_VINO_LAVORATO, "
        "QTA_TOT_ALCOLE_GREZZO_OTTENUTO, QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO, QUADRATURA) "
        "VALUES (?1, ?2, 'AVELLINO', 'AV', '064', '31/12/2005', '00012345,6789', '0001234,5678', '0000100,0000', "
        "'0000000,0000', '0000000,0000', '0')"));
    Istruzione produttore = db.prepara(QStringLiteral(
        "INSERT INTO PRODUTTORI (ID_COLORE, CODI_FISC, DENOMINAZIONE, CODICE_CONTRATTO_DISTILLAZIONE, ETTOGRADI, "
        "TITOLO_ALCOLOMETRICO_FATTURATO, QTA_ALCOLE_GREZZO, QTA_ALCOLE_NEUTRO, QTA_ACQUAVITE, "
        "QTA_VINO_EFFETIVAMENTE_DISTILLATA, AIUTO_ALCOLE_GREZZO, AIUTO_ALCOLE_NEUTRO, AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, "
        "TOTALE_AIUTO, APPROVAZIONE_ANTICIPATA, PERC_APPROVAZIONE_ANTICIPATA, CAMPAGNA_PRESCELTA, QTA_MAX_DISTILLABILE, "
        "QTA_VINO_DISTILLATA_AIUTO) VALUES (3, ?1, ?2, 'CT000000001', '1234,5678', '11,5000', '1,2500', '0,0000', "
        "'0,0000', '12,3456', '0,45', '0,00', '0,00', '1,00', '45,00', 'S', '015', '', '', '')"));
    Istruzione legame = db.prepara(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"));
    // p counts producers over the whole side, from 1 to 200,000, so each fiscal code and each name
    // is unique.
    int p = 0;
    for (int d = 1; d <= DomandeProduttori; ++d) {
        domanda.azzera();
        domanda.lega({QString::fromLatin1(Domanda(d))});
        domanda.esegui();
        const qint64 idDomanda = db.ultimoIdInserito();
        for (int c = 1; c <= CertificatiPerDomanda; ++c) {
            utf.azzera();
            utf.lega({idDomanda, QString::fromLatin1(Certificato(d, c))});
            utf.esegui();
            const qint64 idUtf = db.ultimoIdInserito();
            for (int i = 0; i < ProduttoriPerCertificato; ++i) {
                ++p;
                produttore.azzera();
                produttore.lega({QString::fromLatin1(CodiceFiscale(p)).leftJustified(16),
                                 QStringLiteral("AZIENDA AGRICOLA CÀ DEL BOSCO %1").arg(p).leftJustified(70)});
                produttore.esegui();
                legame.azzera();
                // The last id is read here, before the link's own insert runs, so it is the id of
                // the producer inserted just above.
                legame.lega({idUtf, db.ultimoIdInserito()});
                legame.esegui();
            }
        }
    }
    transazione.commit();
}

}  // namespace ArchivioGrande
