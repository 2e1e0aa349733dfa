/*
 * Test fixture for producer applications that opens the database when constructed.
 * domandaProduttore and certificato insert a DOMANDE_PRODUTTORI or TAB_UTF row with fixed values
 * and return its id. recordDomanda and recordUtf read such a row back into the record structs the
 * windows copy. flag reports the printed and exported flags.
 */
#pragma once

#include "AmbienteProva.h"

#include <QTest>

// The fixture with helpers that write producer applications and their certificates.
class AmbienteProduttore : public AmbienteProva {
protected:
    AmbienteProduttore() { apriDatabase(); }

    // last_insert_rowid is per connection, so this must run right after the insert whose id is
    // wanted.
    qint32 ultimoId() { return leggi(QStringLiteral("SELECT last_insert_rowid()")).toInt(); }

    qint32 domandaProduttore(const QString& numero, const QString& campagna, const QString& articolo = QStringLiteral("30"),
                             const QString& stam = QStringLiteral("N"), const QString& scar = QStringLiteral("N"),
                             const QString& anticipo = QStringLiteral("10,00"))
    {
        // PROG_VERS is always '2' and PROG_INVIO 3; the defaults give an unprinted, unexported
        // article 30 application with a 10,00 advance.
        stato.dbDati->esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, "
                                            "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (?1, ?2, ?3, ?4, '2', ?5, 3, ?6)"),
                             {numero, articolo, stam, scar, anticipo, campagna});
        return ultimoId();
    }
    // The record the selection window copies for an application.
    RecordDomandaProduttore recordDomanda(qint32 id)
    {
        Istruzione query = stato.dbDati->prepara(
            QStringLiteral("SELECT * FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1"));
        query.lega({id});
        EXPECT_TRUE(query.avanza());
        // The values follow the declared order of RecordDomandaProduttore's fields.
        return {id,
                query.testo("DOMANDA"),
                query.testo("STAM"),
                query.testo("SCAR"),
                query.testo("TIPO_ARTICOLO"),
                query.testo("PROG_VERS"),
                query.testo("ANTICIPO_RICEVUTO"),
                query.intero("PROG_INVIO"),
                query.testo("DATA_CAMP")};
    }
    // Certificates get 100,0000 wine, 1100,0000 hectolitre-degrees and 8,0000 neutral alcohol;
    // only the number, application and QUADRATURA vary.
    qint32 certificato(qint32 idDomanda, const QString& numero, const QString& quadratura = QStringLiteral("0"))
    {
        stato.dbDati->esegui(
            QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
                           "SIGLA_UFFICIO_UTF_PROVINCIA, ISTAT_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, "
                           "QTA_TOT_VINO_LAVORATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, "
                           "QTA_TOT_ALCOLE_GREZZO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO, QUADRATURA) VALUES "
                           "(?1, ?2, 'L''AQUILA', 'AQ', '066', '15/01/2006', '100,0000', '1100,0000', '8,0000', "
                           "'0,0000', '0,0000', ?3)"),
            {idDomanda, numero, quadratura});
        return ultimoId();
    }
    // The record the association window copies for a certificate.
    RecordUtf recordUtf(qint32 id)
    {
        Istruzione query = stato.dbDati->prepara(QStringLiteral("SELECT * FROM TAB_UTF WHERE iD_UTF = ?1"));
        query.lega({id});
        EXPECT_TRUE(query.avanza());
        return {id,
                query.intero("iD_DOMANDA"),
                query.testo("NUMERO_CERTIFICATO_UTF"),
                query.testo("DESCR_UFFICIO_UTF_PROVINCIA"),
                query.testo("SIGLA_UFFICIO_UTF_PROVINCIA"),
                query.testo("ISTAT_UFFICIO_UTF_PROVINCIA"),
                query.testo("DATA_EMISSIONE_CERTIFICATO"),
                query.testo("QTA_TOT_VINO_LAVORATO"),
                query.testo("QTA_TOT_ETTOGRADI_VINO_LAVORATO"),
                query.testo("QTA_TOT_ALCOLE_NEUTRO_OTTENUTO"),
                query.testo("QTA_TOT_ALCOLE_GREZZO_OTTENUTO"),
                query.testo("QTA_TOT_ACQUAVITE_OTTENUTO"),
                query.testo("QUADRATURA")};
    }
    // The printed and exported flags of an application, "S|N".
    QString flag(qint32 idDomanda)
    {
        // For the default application this gives "N|N".
        return leggi(QStringLiteral("SELECT STAM || '|' || SCAR FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1"),
                     {idDomanda});
    }
};
