/*
 * Qt versions of the service interfaces declared in core/Servizi.h: message boxes, folder choice,
 * file viewing, facts and actions of the running program, opening windows into an MDI area, and
 * running reports. ServiziQt holds one object of each kind. Its servizi() builds the Servizi
 * bundle from those members, so the rest of the program sees only the interfaces.
 */
#pragma once

#include "core/Servizi.h"
#include "core/UnitaQt.h"

#include <QPointer>

class QMdiArea;

class MessaggiQt : public ServizioMessaggi {
public:
    Risposta mostra(const Messaggio& messaggio) override;
};

class CartelleQt : public ServizioCartelle {
public:
    QString scegliCartella(const QString& titolo) override;
};

class VisualizzatoreQt : public ServizioVisualizzatore {
public:
    void mostraFile(const QString& percorso) override;
};

class ApplicazioneQt : public ServizioApplicazione {
public:
    QString cartellaProgramma() const override;
    QString cartellaRisorse() const override;
    QString nomeEseguibile() const override;
    QString versione() const override;
    QDateTime adesso() const override;
    void cursoreAttesa(bool attivo) override;
    void beep() override;
    QString cercaProgramma(const QString& nome) const override;
    bool avviaProgramma(const QString& percorso) override;
    void termina(int codice) override;
};

class FinestreQt : public ServizioFinestre {
public:
    void impostaArea(QMdiArea* area) override;
    void apri(QWidget* finestra, ModoFinestra modo) override;

private:
    // A QPointer turns null when the QMdiArea it watches is destroyed, so an area that has gone
    // away reads as null rather than as a dangling pointer.
    QPointer<QMdiArea> m_area;
};

// Runs reports with the engine behind a progress dialog whose Cancel is the user's cancellation.
class ReportQt : public ServizioReport {
public:
    void esegui(const ImpostazioniReport& impostazioni) override;
    QString nomeSottoreport(const QString& fileReport, int indice) override;
};

// The real services of one run.
struct ServiziQt {
    MessaggiQt messaggi;
    CartelleQt cartelle;
    UnitaQt unita;
    VisualizzatoreQt visualizzatore;
    ApplicazioneQt applicazione;
    FinestreQt finestre;
    ReportQt report;

    // The braced list follows the order of Servizi's fields; it has to change whenever that order
    // does.
    Servizi servizi() { return {messaggi, cartelle, unita, visualizzatore, applicazione, finestre, report}; }
};
