#pragma once

#include <QPrinter>
#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class ReportImpaginato;

// The report engine's preview window: modeless, one page at a time, drawn only when shown, so
// that a long printout opens at once. PageDown and PageUp turn the pages; the clerk prints from
// it or saves a PDF.
class FrmAnteprimaReport : public QWidget {
    Q_OBJECT

public:
    FrmAnteprimaReport(std::unique_ptr<ReportImpaginato> report, const QString& titolo, QWidget* parent = nullptr);
    ~FrmAnteprimaReport() override;

    int pagina() const { return m_pagina; }
    void vaiAPagina(int pagina);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    class Foglio;

    void stampa();
    void salvaPdf();
    void ingrandisci(double fattore);
    void adattaPagina(bool intera);

    std::unique_ptr<ReportImpaginato> m_report;
    QPrinter m_stampante;
    QScrollArea* m_scorrimento;
    Foglio* m_foglio;
    QLabel* m_numero;
    int m_pagina = 0;
    double m_zoom = 0;  // pixels a point; 0: the page's width fits the window
};
