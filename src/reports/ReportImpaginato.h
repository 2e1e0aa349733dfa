#pragma once

#include "reports/FileReport.h"

#include <QMap>
#include <QPageLayout>
#include <QStringList>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

// Asked now and then while a report is prepared or drawn, with the share done (0 to 100);
// answering false cancels the report.
using AvanzamentoReport = std::function<bool(int percentuale)>;

// The rows a report read from one data source.
struct DatiSorgente {
    QStringList colonne;
    QList<QStringList> righe;
};

// A report laid out into pages by bands. The layout measures every band once and cuts pages only
// between bands: a row moves whole to the next page, a group's heading is never the last thing
// on a page and comes back with "(segue)" over the column headings on every page its rows go on.
// A page holds only where its bands go; drawing a page makes its texts again, so any page can be
// drawn alone (the preview draws the pages it shows).
class ReportImpaginato {
public:
    // `formule`: the declared formulas with their values; `sottoreport`: the rows of each of the
    // file's subreports, in its order. Raises Errore: ErroriReport::ReportNonValido (a caption),
    // ErroreDatabase (a sum over a value that is not a number), AnnullataDallUtente.
    ReportImpaginato(FileReport file, QMap<QString, QString> formule, DatiSorgente dati, QList<DatiSorgente> sottoreport,
                     const AvanzamentoReport& avanzamento = {});
    ~ReportImpaginato();
    ReportImpaginato(const ReportImpaginato&) = delete;
    ReportImpaginato& operator=(const ReportImpaginato&) = delete;

    int pagine() const;
    QPageLayout layoutPagina() const;
    const DatiSorgente& dati() const;
    QString titolo() const;

    // Draws page `pagina` (0 ...) at `scala` device units per point, from the painter's origin.
    void disegnaPagina(QPainter& painter, int pagina, double scala) const;
    // Draws every page onto the device, whose page layout it sets. Raises Errore
    // ErroriReport::AnnullataDallUtente when `avanzamento` answers false.
    void stampa(QPagedPaintDevice& dispositivo, const AvanzamentoReport& avanzamento = {}) const;
    // Raises ErroriReport::FileNonScrivibile when the file cannot be written; a cancelled or
    // failed file is removed.
    void stampaPdf(const QString& file, const AvanzamentoReport& avanzamento = {}) const;

private:
    struct Impaginazione;
    std::unique_ptr<Impaginazione> d;
};
