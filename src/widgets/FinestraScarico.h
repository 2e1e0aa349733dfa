#pragma once

#include "exchange/CorniceScarico.h"

#include <QWidget>

class QLabel;
struct Contesto;

// The window frame of an export: a label with the application's number; all the work happens when
// the window is first shown, then it closes itself.
class FinestraScarico : public QWidget {
    Q_OBJECT

public:
    // `nome` names the window in the error log; `domanda` is the number the label shows.
    FinestraScarico(Contesto& contesto, const QString& nome, const QString& titolo, const QString& domanda,
                    QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label1; }
    bool bAnnulla() const { return m_bAnnulla; }
    const EsitoScarico& esito() const { return m_esito; }

protected:
    // The folder chooser of the export, "" when the user gave up.
    virtual QString ScegliPercorso() = 0;
    virtual EsitoScarico Esegui(const QString& percorso) = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Contesto& m_contesto;

private:
    void Form_Load(const QString& titolo, const QString& domanda);
    void Form_Activate();

    QLabel* m_label1 = nullptr;
    bool m_bAnnulla = false;
    bool m_attivata = false;
    EsitoScarico m_esito;
};
