#pragma once

#include "ServiziFinti.h"
#include "core/Contesto.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh program folder with a fresh working database and the shipped report files, the shared
// state and scripted services.
class AmbienteProva : public ::testing::Test {
protected:
    AmbienteProva();
    ~AmbienteProva() override;

    QString cartellaProgramma() const { return m_cartella.path(); }
    QString fileDatabase() const;
    // Opens dbDati as the main window does.
    Database& apriDatabase();
    // One value read with a query (null reads as "").
    QString leggi(const QString& sql, const QVariantList& valori = {});
    int conta(const QString& tabella);
    // The working copies of imports and exports left in the program folder.
    QStringList copieDiLavoro() const;

    // Shows the window and waits until it is the active one.
    static void attiva(QWidget& finestra);
    // The names of the controls that hold the focus, from the current one on, Tab after Tab.
    static QStringList VisitaConTab(qsizetype passi);
    // A box with the OK button only.
    static Messaggio avviso(const QString& titolo, const QString& testo, Icona icona = Icona::Informazione)
    {
        return {icona, Pulsanti::Ok, 0, titolo, testo};
    }

    QTemporaryDir m_cartella;
    StatoCondiviso stato;
    MessaggiFinti messaggi;
    CartelleFinte cartelle;
    UnitaFinte unita;
    VisualizzatoreFinto visualizzatore;
    ApplicazioneFinta applicazione;
    FinestreFinte finestre{stato};
    ReportFinto report;
    Contesto contesto{stato, {messaggi, cartelle, unita, visualizzatore, applicazione, finestre, report}};
};
