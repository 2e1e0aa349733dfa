#pragma once

#include "AmbienteProva.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// The fixture with helpers that write producer applications and their certificates.
class AmbienteProduttore : public AmbienteProva {
protected:
    AmbienteProduttore()
    {
        apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('12345678903', 'CANTINA', 'VIA ROMA 1')"));
    }

    qint32 ultimoId() { return leggi(QStringLiteral("SELECT last_insert_rowid()")).toInt(); }

    qint32 domandaProduttore(const QString& numero, const QString& campagna, const QString& stam = QStringLiteral("N"),
                             const QString& scar = QStringLiteral("N"), const QString& tipo = QStringLiteral("30"))
    {
        stato.dbDati->esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
                                            "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (?1, ?2, ?3, ?4, '1', '10,00', 3, ?5)"),
                             {tipo, numero, stam, scar, campagna});
        return ultimoId();
    }
    qint32 certificato(qint32 idDomanda, const QString& numero, const QString& provincia = QStringLiteral("AVELLINO"),
                       const QString& data = QStringLiteral("01/02/2006"))
    {
        stato.dbDati->esegui(QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
                                            "SIGLA_UFFICIO_UTF_PROVINCIA, ISTAT_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, "
                                            "QTA_TOT_VINO_LAVORATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, "
                                            "QTA_TOT_ALCOLE_GREZZO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO, QUADRATURA) "
                                            "VALUES (?1, ?2, ?3, 'AV', '064', ?4, '100,0000', '1100,0000', '12,5000', "
                                            "'0,0000', '1,2500', '0')"),
                             {idDomanda, numero, provincia, data});
        return ultimoId();
    }
    static void attiva(QWidget& finestra)
    {
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    }
    static Messaggio avviso(const QString& titolo, const QString& testo, Icona icona = Icona::Informazione)
    {
        return {icona, Pulsanti::Ok, 0, titolo, testo};
    }
};
