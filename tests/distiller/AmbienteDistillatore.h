/*
 * Test fixture that stores one distillery row when it is built and offers helpers that insert
 * applications (DOMANDE), invoices (FATTURE) and delivery notes (BOLLE) through stato.dbDati. Each
 * insert helper returns the new row id read with ultimoId, so the helpers chain: the id from
 * domanda feeds fattura, and the id from fattura feeds bolla. riga reads chosen columns of one
 * application as a single string, so a test can check a whole row with one comparison.
 */
#pragma once

#include "AmbienteProva.h"

#include <QTest>

// The fixture with helpers that write distiller applications, invoices and notes.
class AmbienteDistillatore : public AmbienteProva {
protected:
    AmbienteDistillatore()
    {
        // Runs in the constructor, before any test body, so every test starts with this one
        // distillery on record.
        apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('12345678903', 'CANTINA', 'VIA ROMA 1')"));
    }

    // SQLite's last_insert_rowid reports the rowid of the latest insert on the connection, so each
    // helper calls this straight after its own insert.
    qint32 ultimoId() { return leggi(QStringLiteral("SELECT last_insert_rowid()")).toInt(); }

    // Product 1 is "ACQ ACQUAVITE DI VINO".
    qint32 domanda(const QString& numero, const QString& progressivo, const QString& campagna,
                   const QString& stam = QStringLiteral("N"), const QString& scar = QStringLiteral("N"),
                   const QString& tipo = QStringLiteral("30"), int varieta = 1)
    {
        // PROG_VERS is fixed at '1' and PROG_INVIO at 2. The defaults give an application that is
        // neither printed nor discharged ('N'), of article type 30 and variety 1.
        stato.dbDati->esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, "
                                            "SCAR, PROG_VERS, DATA_CAMP, PROG_INVIO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '1', ?7, 2)"),
                             {numero, progressivo, varieta, tipo, stam, scar, campagna});
        return ultimoId();
    }
    qint32 fattura(qint32 idDomanda, const QString& numero, const QString& denominazione = QStringLiteral("CANTINA"),
                   const QString& lavorata = QStringLiteral("10,0000"))
    {
        // Date, ID_LAVORAZIONE 1 and the amounts are fixed (100,00 plus 20,00 VAT = 120,00); only
        // the application, the number, the name and the processed quantity vary.
        stato.dbDati->esegui(QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, NUME_FATT, DENOMINAZIONE, DATA_FATT, QTA_LAVO, "
                                            "ID_LAVORAZIONE, QTA_PROD, IMPO, IVA, IMPO_TOTA) "
                                            "VALUES (?1, ?2, ?3, '01/02/2006', ?4, 1, '10,0000', '100,00', '20,00', '120,00')"),
                             {idDomanda, numero, denominazione, lavorata});
        return ultimoId();
    }
    void bolla(qint32 idFattura, const QString& quantita)
    {
        // Sets only the link to the invoice and the quantity; the other note columns are not set.
        stato.dbDati->esegui(QStringLiteral("INSERT INTO BOLLE (FK_ID_FATTURA, QUANTITA_PRODOTTO) VALUES (?1, ?2)"),
                             {idFattura, quantita});
    }
    // The columns of one application row, joined by "|".
    QString riga(qint32 id, const QString& colonne = QStringLiteral("DOMANDA || '|' || PROGRESSIVO || '|' || STAM || '|' || SCAR"))
    {
        // colonne is pasted into the SQL text as an expression; only the id is bound as a
        // parameter.
        return leggi(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM DOMANDE WHERE ID_DOMANDA = ?1"), {id});
    }
};
