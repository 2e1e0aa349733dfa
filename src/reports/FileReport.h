#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>

// A report file: its data source and the bands the engine lays out (format in docs/stampe.md).
//
//   [report]               titolo, sorgente, ordine, gruppo, formule, pagina, carattere
//   [colonne]              the detail row: intestazione | campo | larghezza | allineamento | formato | totale
//   [sottoreport]          nome, sorgente, ordine, gruppo, totali; its own [colonne] follow it
//   [intestazione report] [intestazione pagina] [piede pagina] [intestazione gruppo]
//   [piede gruppo] [totali report] [nessun dato] [piede report]      the bands, one element a line
class FileReport {
public:
    enum class Formato { Testo, Data, Intero, Quantita, Importo };

    // One value of a cell: a column of the source, `numero` (the row's number), `righe` (the rows
    // of a group) or `somma(COLONNA)` (its sum over a group), in a format of its own or the column's.
    struct Campo {
        QString nome;
        std::optional<Formato> formato;
    };

    struct Colonna {
        QStringList intestazione;         // one or more lines
        QList<QList<Campo>> righe;        // lines of the cell; the values of a line joined by a blank
        QString didascalia;               // or a caption over the row's fields
        double larghezza = 1;             // share of the table's width
        Qt::Alignment allineamento = Qt::AlignLeft;
        Formato formato = Formato::Testo;
        QString totale;                   // "somma", a caption, or nothing
    };

    // A table: the report's own detail rows, or a subreport's. A subreport with a group prints
    // one row per group.
    struct Tabella {
        QString nome;
        QString sorgente;
        QStringList ordine;
        QStringList gruppo;
        QList<Colonna> colonne;
        QString totali;  // a subreport's totals row caption
    };

    struct Elemento {
        enum class Tipo { Testo, Coppia, Campi, Linea, Spazio, Sottoreport, Totali };
        Tipo tipo = Tipo::Testo;
        QStringList testi;                 // the captions (Mustache), or the subreport's name
        double dimensione = 0;             // points; 0: the report's size
        bool grassetto = false;
        bool tenue = false;                // grey
        Qt::Alignment allineamento = Qt::AlignLeft;
        double spazio = 0;                 // Spazio: points
    };

    struct Banda {
        QString se;  // printed only when this formula or field is not empty
        QList<Elemento> elementi;
    };

    // Raises Errore: ErroriReport::FileReportNonApribile, ReportNonValido.
    static FileReport leggi(const QString& percorso);

    QString titolo;
    Tabella principale;
    QStringList formule;
    QPageLayout::Orientation orientamento = QPageLayout::Portrait;
    double carattere = 7.5;  // points, of tables and texts
    QList<Tabella> sottoreport;

    Banda intestazioneReport;
    Banda intestazionePagina;
    Banda piedePagina;
    Banda intestazioneGruppo;
    Banda piedeGruppo;
    Banda totaliReport;
    Banda nessunDato;
    Banda piedeReport;

    bool dichiaraFormula(const QString& nome) const;
    // Every caption of the report, for the fields it names.
    QStringList didascalie() const;
};
