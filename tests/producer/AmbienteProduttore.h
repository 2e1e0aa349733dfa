#pragma once

#include "AmbienteProva.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

// The fixture with helpers that write producer applications, their certificates and producers.
class AmbienteProduttore : public AmbienteProva {
protected:
    AmbienteProduttore() { apriDatabase(); }

    qint32 ultimoId() { return leggi(QStringLiteral("SELECT last_insert_rowid()")).toInt(); }

    qint32 domandaProduttore(const QString& numero, const QString& campagna, const QString& articolo = QStringLiteral("30"),
                             const QString& stam = QStringLiteral("N"), const QString& scar = QStringLiteral("N"),
                             const QString& anticipo = QStringLiteral("10,00"))
    {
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
        return leggi(QStringLiteral("SELECT STAM || '|' || SCAR FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1"),
                     {idDomanda});
    }
    // A printed and exported application, made current.
    qint32 domandaCorrente(const QString& numero, const QString& articolo = QStringLiteral("30"))
    {
        stato.dbDati->esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
                                            "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) "
                                            "VALUES (?1, ?2, 'S', 'S', '1', '0,00', 1, '2005')"),
                             {articolo, numero});
        RecordDomandaProduttore& d = stato.DomandaProduttoreCorrente;
        d = {};
        d.ID_DOMANDA_PRODUTTORE = ultimoId();
        d.DOMANDA = numero;
        d.TIPO_ARTICOLO = articolo;
        d.STAM = d.SCAR = QStringLiteral("S");
        d.CAMPAGNA = QStringLiteral("2005");
        return d.ID_DOMANDA_PRODUTTORE;
    }

    // A certificate of the current application with its totals, made current.
    qint32 certificatoCorrente(const QString& numero, const QString& ettogradi, const QString& grezzo, const QString& neutro,
                       const QString& acquavite)
    {
        RecordUtf& u = stato.UtfCorrente;
        u = {};
        u.ID_DOMANDA = stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE;
        u.NUMERO_CERTIFICATO_UTF = numero;
        u.DESCR_UFFICIO_UTF_PROVINCIA = QStringLiteral("VERONA");
        u.SIGLA_UFFICIO_UTF_PROVINCIA = QStringLiteral("VR");
        u.DATA_EMISSIONE_CERTIFICATO = QStringLiteral("01/02/2006");
        u.QTA_TOT_VINO_LAVORATO = QStringLiteral("100,0000");
        u.QTA_TOT_ETTOGRADI_VINO_LAVORATO = ettogradi;
        u.QTA_TOT_ALCOLE_GREZZO_OTTENUTO = grezzo;
        u.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO = neutro;
        u.QTA_TOT_ACQUAVITE_OTTENUTO = acquavite;
        stato.dbDati->esegui(QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, "
                                            "DESCR_UFFICIO_UTF_PROVINCIA, SIGLA_UFFICIO_UTF_PROVINCIA, "
                                            "DATA_EMISSIONE_CERTIFICATO, QTA_TOT_VINO_LAVORATO, "
                                            "QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_ALCOLE_GREZZO_OTTENUTO, "
                                            "QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO) "
                                            "VALUES (?1, ?2, 'VERONA', 'VR', '01/02/2006', '100,0000', ?3, ?4, ?5, ?6)"),
                             {u.ID_DOMANDA, numero, ettogradi, grezzo, neutro, acquavite});
        u.ID_UTF = ultimoId();
        return u.ID_UTF;
    }

    // A producer, tied to the certificate when one is given.
    qint32 produttore(const QString& codice, const QString& nome, qint32 idUtf, const QString& vino = QStringLiteral("10,0000"),
                      const QString& ettogradi = QStringLiteral("100,0000"))
    {
        stato.dbDati->esegui(QStringLiteral("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE, CAMPAGNA_PRESCELTA, "
                                            "CODICE_CONTRATTO_DISTILLAZIONE, QTA_MAX_DISTILLABILE, ID_COLORE, "
                                            "QTA_VINO_EFFETIVAMENTE_DISTILLATA, QTA_VINO_DISTILLATA_AIUTO, "
                                            "TITOLO_ALCOLOMETRICO_FATTURATO, ETTOGRADI, QTA_ALCOLE_GREZZO, "
                                            "QTA_ALCOLE_NEUTRO, QTA_ACQUAVITE, AIUTO_ALCOLE_GREZZO, AIUTO_ALCOLE_NEUTRO, "
                                            "AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, TOTALE_AIUTO, APPROVAZIONE_ANTICIPATA, "
                                            "PERC_APPROVAZIONE_ANTICIPATA) VALUES (?1, ?2, '2005/2006', 'C1', '50,0000', 3, "
                                            "?3, '9,0000', '10,0000', ?4, '5,0000', '2,0000', '0,0000', '1140,50', "
                                            "'456,20', '0,00', '0,00', '1596,70', 'S', '015')"),
                             {codice, nome, vino, ettogradi});
        const qint32 id = ultimoId();
        if (idUtf != 0)
            stato.dbDati->esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"),
                                 {idUtf, id});
        return id;
    }

    static void clic(QWidget* pulsante)
    {
        QTest::mouseClick(pulsante, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Types into a field as the user does and leaves it with Tab.
    static void scriviEdEsci(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};
