/*
 * Lays a parsed report out into pages once, in the constructor, and then draws any page on
 * request. Impaginazione holds the report, one Tavola per table with its rows, groups, cells and
 * sums, a cache of measured fonts, and the compiled Mustache captions. Layout places Voce records,
 * each pointing to a band element, a table row, the headings or a totals row, together with its y
 * and the page it starts on. Drawing rebuilds each Voce's Disposizione from those indices and
 * paints glyph runs at the measured advances, so drawn widths match the layout. The constructor's
 * order matters: tables, then captions, then context, then label widths, then margins, then
 * layout.
 */
#include "reports/ReportImpaginato.h"

#include "data/Errore.h"
#include "reports/ErroriReport.h"
#include "reports/NumeriReport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <kainjow/mustache.hpp>

#include <array>
#include <map>

namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;
using Elemento = FileReport::Elemento;
using Formato = FileReport::Formato;

// Points from the paper's edge, and between the bands.
constexpr double MargineLaterale = 36;
// Top and bottom margin in points. The page header starts at this distance and the footer ends at
// it.
constexpr double MargineVerticale = 28;
// The gap between the page header or footer and the body.
constexpr double Distacco = 6;
// Horizontal padding inside each cell, on both sides.
constexpr double RientroCella = 2;
// Vertical padding above and below each table row.
constexpr double RientroRiga = 1.2;
// The height of a linea element. Its rule is drawn halfway down.
constexpr double AltezzaLinea = 5;
// Texts are measured on an image of this resolution: 10 units a point, no hinting, so that the
// widths hold on the PDF, the printer and the preview alike.
constexpr int RisoluzioneMisura = 720;
// Ten measuring units per point.
constexpr double UnitaPerPunto = RisoluzioneMisura / 72.0;

// The background of column headings and totals rows.
const QColor Grigio(0xd9, 0xd9, 0xd9);
// The background of every other table row.
const QColor GrigioChiaro(0xf0, 0xf0, 0xf0);
// The colour of tenue texts.
const QColor GrigioTesto(0x44, 0x44, 0x44);
// Added to the first text of a group heading when it is repeated on a later page.
const QString Segue = QStringLiteral(" (segue)");

// Same order as FileReport's bands and bande(), so a value of this enum indexes both.
enum Banda { IntestazioneReport, IntestazionePagina, PiedePagina, IntestazioneGruppo, PiedeGruppo, TotaliReport,
             NessunDato, PiedeReport, NumeroBande };

void annullaSe(const AvanzamentoReport& avanzamento, int percentuale)
{
    if (avanzamento && !avanzamento(percentuale)) {
        throw Errore(ErroriReport::AnnullataDallUtente, QStringLiteral("Richiesta annullata dall'utente"));
    }
}

// The number of decimals for numeric formats. Text and date give -1, meaning no numeric
// formatting.
int decimali(Formato formato)
{
    switch (formato) {
    case Formato::Quantita: return 4;
    case Formato::Importo: return 2;
    case Formato::Intero: return 0;
    case Formato::Testo:
    case Formato::Data: break;
    }
    return -1;
}

QString nelFormato(const QString& testo, Formato formato)
{
    const int d = decimali(formato);
    // Text and date values are only trimmed. Numeric ones go through NumeriReport with the
    // format's decimals.
    return d < 0 ? testo.trimmed() : NumeriReport::nelFormato(testo, d);
}

std::string utf8(const QString& testo)
{
    // QString::toStdString yields UTF-8, which is what the Mustache templates work on.
    return testo.toStdString();
}

}  // namespace

// All the state of a laid-out report: inputs, prepared tables, font and caption caches, and the
// resulting placements. ReportImpaginato owns it through d.
struct ReportImpaginato::Impaginazione {
// A font of the report and its measures on the measuring image, in points. Kerning is off, so a
// text is as wide as the sum of its characters' advances: measured once a character, never shaped.
struct Carattere {
    // -1 in latini marks a character not yet measured.
    Carattere(const QFont& f, const QPaintDevice* misura) : font(f), metriche(f, misura) { latini.fill(-1); }
    double larghezza(const QString& testo) const
    {
        double somma = 0;
        for (const QChar c : testo) somma += avanzamento(c);
        // Advances are in measuring units, so dividing by UnitaPerPunto gives points: 55 units
        // make 5.5 points.
        return somma / UnitaPerPunto;
    }
    double avanzamento(QChar c) const
    {
        const char16_t u = c.unicode();
        // Code points below 256 are cached in a flat array and the rest in a hash. Both are filled
        // on first use, which is why the caches are mutable.
        if (u < latini.size()) {
            if (latini[u] < 0) latini[u] = metriche.horizontalAdvance(c);
            return latini[u];
        }
        auto it = altri.constFind(u);
        if (it == altri.cend()) it = altri.insert(u, metriche.horizontalAdvance(c));
        return *it;
    }
    double interlinea() const { return metriche.lineSpacing() / UnitaPerPunto; }
    double ascesa() const { return metriche.ascent() / UnitaPerPunto; }
    // The glyph of a character in the font, whatever the size.
    quint32 glifo(QChar c) const
    {
        auto it = glifi.constFind(c.unicode());
        if (it == glifi.cend()) {
            // The raw font is built only when the first glyph is asked for.
            if (!grezzo.isValid()) grezzo = QRawFont::fromFont(font);
            // A character with no glyph in the font maps to index 0.
            it = glifi.insert(c.unicode(), grezzo.glyphIndexesForString(QString(c)).value(0));
        }
        return *it;
    }

    QFont font;
    QFontMetricsF metriche;
    // Built on first use by glifo.
    mutable QRawFont grezzo;
    mutable QHash<char16_t, quint32> glifi;
    // Advances of code points 0 to 255, in measuring units. -1 means not yet measured.
    mutable std::array<double, 256> latini;
    mutable QHash<char16_t, double> altri;
};

// A text placed in a band: its box (points, from the band's top) and its lines.
struct Testo {
    double x = 0;
    double y = 0;
    double larghezza = 0;
    // The lines after wrapping. Each is drawn one line spacing below the one before.
    QStringList righe;
    // A font key from chiaveCarattere.
    int carattere = 0;
    Qt::Alignment allineamento = Qt::AlignLeft;
    bool tenue = false;
};

// What a band element draws, and how tall it is.
struct Disposizione {
    // Points. Placement uses this height to fill the page.
    double altezza = 0;
    QColor fondo;  // invalid: none
    // The y of each horizontal rule, from the top of the disposition.
    QList<double> linee;
    QList<Testo> testi;
};

// One table of the report with its rows: the report's own (0) or a subreport's.
struct Tavola {
    struct Valore {
        // Colonna reads a source field, Numero prints a running number, Righe counts rows and
        // Somma sums a column.
        enum class Tipo { Colonna, Numero, Righe, Somma } tipo = Tipo::Colonna;
        // Left at -1 for Numero and Righe, which read no column.
        int indice = -1;  // the source's column
        Formato formato = Formato::Testo;
    };
    struct Cella {
        QList<QList<Valore>> righe;
        Formato formato = Formato::Testo;
        Qt::Alignment allineamento;
        double x = 0;
        double larghezza = 0;
        // Set for captions and for any text or date field. Numeric cells stay on one line per cell
        // line.
        bool aCapo = false;  // a text: may wrap
        QString didascalia;
        QString totale;
    };

    // Points into the Impaginazione's own file, so that file must not be reassigned after the
    // tables are built.
    const FileReport::Tabella* definizione = nullptr;
    DatiSorgente dati;
    // Source rows whose group keys are A, A, B give {0, 2, 3}. With no group keys this is {0, n},
    // and with no rows it is {0}, meaning zero groups.
    QList<qsizetype> gruppi;  // where each group starts, then the number of rows
    // Set only for subreports with group keys.
    bool perGruppo = false;   // one printed row per group
    QList<Cella> celle;
    QList<QStringList> sommeGruppi;  // [gruppo][cella], the main table only
    QStringList somme;               // [cella], over every row
    Disposizione intestazioni;

    // Per group, this is the number of groups. Otherwise it is the number of source rows.
    qsizetype righeStampate() const { return perGruppo ? gruppi.size() - 1 : dati.righe.size(); }
    qsizetype numeroGruppi() const { return gruppi.size() - 1; }
    int gruppoDi(qsizetype riga) const
    {
        // upper_bound finds the first group start after the row, and the group is the one before
        // it. Row 2 in {0, 2, 3} gives group 1.
        return static_cast<int>(std::upper_bound(gruppi.cbegin(), gruppi.cend(), riga) - gruppi.cbegin()) - 1;
    }
    // The source rows a printed row stands for.
    std::pair<qsizetype, qsizetype> ambito(qsizetype riga) const
    {
        // Per group, printed row 1 in {0, 2, 3} stands for source rows [2, 3). Otherwise each
        // printed row stands for its own source row.
        return perGruppo ? std::pair{gruppi.at(riga), gruppi.at(riga + 1)} : std::pair{riga, riga + 1};
    }
};

// Where a band goes on a page.
struct Voce {
    enum class Tipo : quint8 { Elemento, Intestazioni, Riga, Totali };
    Tipo tipo = Tipo::Elemento;
    // Marks the first text of a group heading repeated on a continuation page.
    bool segue = false;
    // The Banda of an element. Left at -1 for table rows, headings and subreport totals rows.
    qint8 banda = -1;
    qint16 elemento = -1;
    // The index into tavole: 0 for the main table.
    qint16 tavola = 0;
    qint32 indice = -1;  // printed row, or group (-1: the whole report)
    // Top of the voce on its page, in points.
    float y = 0;
};

    FileReport file;
    QMap<QString, QString> formule;
    QList<Tavola> tavole;
    // A 1x1 image whose resolution is set to 720 dpi in the constructor. Fonts are measured
    // against it.
    QImage misura{1, 1, QImage::Format_RGB32};
    // Keyed by chiaveCarattere. unique_ptr keeps each Carattere at a fixed address while others
    // are added.
    std::map<int, std::unique_ptr<Carattere>> caratteri;
    // Compiled templates keyed by the caption's own text. Captions without "{{" are never added.
    QHash<QString, std::shared_ptr<mustache>> modelli;
    struct Formattato {
        QString campo;
        Formato formato;
        std::string chiave;
    };
    QList<Formattato> formattati;  // fields the captions ask for in a format: {{CAMPO:formato}}
    // The report-wide Mustache data filled by preparaContesto. Local data is pushed on top of it
    // when rendering.
    data contesto{data::type::object};
    QSizeF pagina;
    double larghezza = 0;  // of the body
    // Top and bottom of the body on every page, between the page header and footer.
    double cima = 0;
    double fondo = 0;
    // Every placement, page after page. inizioPagine holds the index of each page's first voce.
    QList<Voce> voci;
    QList<qsizetype> inizioPagine;
    // The labels of the labelled fields of one band share their width, pair by pair.
    QHash<const Elemento*, QList<double>> etichette;

    // Layout state.
    double y = 0;
    // Reset on each new page, so the first row of a table on a new page repeats its headings.
    int intestazioniSu = -1;  // the table whose column headings this page shows

    const QList<Elemento>& elementi(int banda) const { return bande().at(banda)->elementi; }
    // Same order as the Banda enum.
    QList<const FileReport::Banda*> bande() const
    {
        return {&file.intestazioneReport, &file.intestazionePagina, &file.piedePagina, &file.intestazioneGruppo,
                &file.piedeGruppo,        &file.totaliReport,       &file.nessunDato,  &file.piedeReport};
    }

    int chiaveCarattere(double punti, bool grassetto)
    {
        // The size is kept to a tenth of a point and the lowest bit is bold. 7.5 points bold gives
        // 75 * 2 + 1 = 151.
        const int chiave = qRound(punti * 10) * 2 + (grassetto ? 1 : 0);
        if (caratteri.find(chiave) == caratteri.end()) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSizeF(punti);
            f.setBold(grassetto);
            f.setHintingPreference(QFont::PreferNoHinting);
            f.setKerning(false);
            caratteri.emplace(chiave, std::make_unique<Carattere>(f, &misura));
        }
        return chiave;
    }
    // The key must already exist. This is why fonts are created ahead of time in the constructor
    // and in preparaTavola.
    const Carattere& carattere(int chiave) const { return *caratteri.at(chiave); }

    // --- captions

    void compila(const QString& didascalia)
    {
        // A caption with no tags is left uncompiled, and rendi returns it as it is. A caption seen
        // before is compiled only once.
        if (!didascalia.contains(QLatin1String("{{")) || modelli.contains(didascalia)) return;
        auto modello = std::make_shared<mustache>(utf8(didascalia));
        // A template that does not parse throws ReportNonValido with the parser's message.
        if (!modello->is_valid()) {
            throw Errore(ErroriReport::ReportNonValido, QStringLiteral("Didascalia non valida \"%1\": %2")
                                                            .arg(didascalia, QString::fromStdString(modello->error_message())));
        }
        // Values go into the text unchanged, without HTML escaping.
        modello->set_custom_escape([](const std::string& testo) { return testo; });  // text, not HTML
        modelli.insert(didascalia, modello);
    }

    // A caption over the report's context, with `locale` (a group's or a page's fields) on top.
    QString rendi(const QString& didascalia, const data& locale) const
    {
        const auto it = modelli.constFind(didascalia);
        // Uncompiled captions come back verbatim.
        if (it == modelli.cend()) return didascalia;
        // Names in locale hide the same names in the report's context.
        kainjow::mustache::context<std::string> pila(&contesto);
        pila.push(&locale);
        return QString::fromStdString((*it)->render(pila));
    }

    data riga(const DatiSorgente& sorgente, qsizetype r) const
    {
        data oggetto{data::type::object};
        aggiungiRiga(oggetto, sorgente, r);
        return oggetto;
    }

    // The fields of a row, as stored and in the formats the captions ask for.
    void aggiungiRiga(data& oggetto, const DatiSorgente& sorgente, qsizetype r) const
    {
        const QStringList& valori = sorgente.righe.at(r);
        // Field keys use the source's own spelling of each column name.
        for (int i = 0; i < sorgente.colonne.size(); ++i) oggetto.set(utf8(sorgente.colonne.at(i)), utf8(valori.at(i)));
        for (const Formattato& f : formattati) {
            const qsizetype i = sorgente.colonne.indexOf(f.campo);
            // Formatted fields are stored under "CAMPO:formato". The field must match the column's
            // spelling exactly, because indexOf here is case-sensitive.
            if (i >= 0) oggetto.set(f.chiave, utf8(nelFormato(valori.at(i), f.formato)));
        }
    }

    // The fields of the last group asked for are kept: its bands ask for them element by element.
    const data& contestoGruppo(int gruppo) const
    {
        // Only one group is cached, and asking for another rebuilds it. The data is the group's
        // first row plus numero_righe: group 0 of {0, 2, 3} has numero_righe 2.
        if (gruppo != gruppoInUso) {
            const Tavola& t = tavole.first();
            datiGruppo = data{data::type::object};
            aggiungiRiga(datiGruppo, t.dati, t.gruppi.at(gruppo));
            datiGruppo.set("numero_righe", std::to_string(t.gruppi.at(gruppo + 1) - t.gruppi.at(gruppo)));
            gruppoInUso = gruppo;
        }
        return datiGruppo;
    }
    mutable int gruppoInUso = -1;
    mutable data datiGruppo;

    static data contestoPagina(int numero, int totale)
    {
        data c{data::type::object};
        // Page number from 1 and the total page count, for the page header and footer.
        c.set("pagina", std::to_string(numero));
        c.set("pagine", std::to_string(totale));
        return c;
    }

    data contestoBanda(int banda, int indice) const
    {
        // Only the group header and footer bands see a group's fields. Every other band gets an
        // empty local object.
        return (banda == IntestazioneGruppo || banda == PiedeGruppo) && indice >= 0 ? contestoGruppo(indice)
                                                                                      : data{data::type::object};
    }

    // A band with `se` prints when that formula, or that field of the group's (or first) row, is not blank.
    bool presente(int banda, int gruppo) const
    {
        const QString& se = bande().at(banda)->se;
        if (se.isEmpty()) return true;
        // A declared formula decides by its value. A blank value, or a formula not in the map,
        // hides the band.
        if (file.dichiaraFormula(se)) {
            for (auto it = formule.cbegin(); it != formule.cend(); ++it) {
                if (it.key().compare(se, Qt::CaseInsensitive) == 0) return !it.value().trimmed().isEmpty();
            }
            return false;
        }
        const Tavola& t = tavole.first();
        // Otherwise se names a field of the main table, matched exactly. An unknown field, or no
        // rows at all, hides the band.
        const qsizetype colonna = t.dati.colonne.indexOf(se);
        if (colonna < 0 || t.dati.righe.isEmpty()) return false;
        // It checks the group's first row, or the report's first row when no group is given.
        return !t.dati.righe.at(gruppo >= 0 ? t.gruppi.at(gruppo) : 0).at(colonna).trimmed().isEmpty();
    }

    // --- texts

    QStringList aCapo(const QString& testo, const Carattere& c, double spazio) const
    {
        // A text that fits is returned as one line with its spacing intact. Wrapping splits at
        // single blanks, so runs of blanks shrink to one.
        if (c.larghezza(testo) <= spazio) return {testo};
        QStringList righe;
        QString corrente;
        for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString prova = corrente.isEmpty() ? parola : corrente + QLatin1Char(' ') + parola;
            // The first word of a line is always taken, even when too wide, and the loop below
            // then cuts it.
            if (c.larghezza(prova) <= spazio || corrente.isEmpty()) {
                corrente = prova;
            } else {
                righe << corrente;
                corrente = parola;
            }
            // A word longer than the cell is cut where it no longer fits.
            while (c.larghezza(corrente) > spazio && corrente.size() > 1) {
                // The longest prefix that still fits is cut off, but at least one character, so
                // the loop always moves forward.
                qsizetype n = corrente.size() - 1;
                while (n > 1 && c.larghezza(corrente.left(n)) > spazio) --n;
                righe << corrente.left(n);
                corrente = corrente.mid(n);
            }
        }
        // An empty text still yields one empty line, so an empty cell keeps one line of height.
        if (!corrente.isEmpty() || righe.isEmpty()) righe << corrente;
        return righe;
    }

    Testo testo(double x, double y, double spazio, const QString& contenuto, int chiave, Qt::Alignment allineamento,
                bool tenue) const
    {
        return {x, y, spazio, aCapo(contenuto, carattere(chiave), spazio), chiave, allineamento, tenue};
    }

    double altezzaTesto(const Testo& t) const { return t.righe.size() * carattere(t.carattere).interlinea(); }

    // --- cells

    QString valore(const Tavola& t, qsizetype riga, const Tavola::Valore& v) const
    {
        const auto [inizio, fine] = t.ambito(riga);
        switch (v.tipo) {
        // A column value comes from the first source row of the printed row, which is the group's
        // first row when printing per group.
        case Tavola::Valore::Tipo::Colonna: return nelFormato(t.dati.righe.at(inizio).at(v.indice), v.formato);
        case Tavola::Valore::Tipo::Numero:
            // Per group, Numero is the group's ordinal. Otherwise it counts within the group from
            // 1: row 2 of {0, 2, 3} gives 2 - 2 + 1 = 1.
            return QString::number(t.perGruppo ? riga + 1 : riga - t.gruppi.at(t.gruppoDi(riga)) + 1);
        case Tavola::Valore::Tipo::Righe: {
            // Righe is the size of the group the row belongs to.
            if (t.perGruppo) return QString::number(fine - inizio);
            const int g = t.gruppoDi(riga);
            return QString::number(t.gruppi.at(g + 1) - t.gruppi.at(g));
        }
        case Tavola::Valore::Tipo::Somma: return somma(t, v, inizio, fine);
        }
        return QString();
    }

    // The sum of a value over the source rows [inizio, fine). Raises ErroreDatabase on a value
    // that is not a number.
    static QString somma(const Tavola& t, const Tavola::Valore& v, qsizetype inizio, qsizetype fine)
    {
        // Text and date formats sum with 0 decimals.
        const int d = std::max(decimali(v.formato), 0);
        if (v.tipo == Tavola::Valore::Tipo::Righe) return QString::number(fine - inizio);
        if (v.tipo == Tavola::Valore::Tipo::Numero) return QString();
        NumeriReport::Somma s;
        for (qsizetype r = inizio; r < fine; ++r) {
            const QString& testo = t.dati.righe.at(r).at(v.indice);
            // The first value that is neither blank nor a number stops the report.
            if (!s.aggiungi(testo)) {
                throw Errore(ErroriReport::ErroreDatabase, QStringLiteral("Valore non numerico nel campo %1: %2")
                                                               .arg(t.dati.colonne.at(v.indice), testo.trimmed()));
            }
        }
        return s.nelFormato(d);
    }

    QStringList righeCella(const Tavola& t, qsizetype riga, const Tavola::Cella& c, int chiave) const
    {
        // The room for text is the cell minus its padding on both sides.
        const double spazio = c.larghezza - 2 * RientroCella;
        // A caption cell renders over the fields of the printed row's first source row, then
        // wraps.
        if (!c.didascalia.isEmpty()) return aCapo(rendi(c.didascalia, this->riga(t.dati, t.ambito(riga).first)), carattere(chiave), spazio);
        QStringList righe;
        for (const QList<Tavola::Valore>& linea : c.righe) {
            QString testo;
            for (const Tavola::Valore& v : linea) {
                const QString parte = valore(t, riga, v);
                // Empty values are skipped so they leave no double blanks.
                if (parte.isEmpty()) continue;
                testo += testo.isEmpty() ? parte : QLatin1Char(' ') + parte;
            }
            // Without aCapo each cell line stays one printed line, however wide it is.
            if (c.aCapo) righe << aCapo(testo, carattere(chiave), spazio);
            else righe << testo;
        }
        return righe;
    }

    int carattereTabella(bool grassetto) const
    {
        // The same key formula as chiaveCarattere. preparaTavola creates both table fonts so that
        // carattere() finds them.
        return qRound(file.carattere * 10) * 2 + (grassetto ? 1 : 0);
    }

    double altezzaRiga(const Tavola& t, qsizetype riga) const
    {
        qsizetype linee = 1;
        for (const Tavola::Cella& c : t.celle) {
            // Cells that do not wrap take one printed line per cell line, as righeCella gives
            // them, so this height agrees with dispostaRiga.
            linee = std::max(linee, c.aCapo ? righeCella(t, riga, c, carattereTabella(false)).size() : c.righe.size());
        }
        return linee * carattere(carattereTabella(false)).interlinea() + 2 * RientroRiga;
    }

    Disposizione dispostaRiga(const Tavola& t, qsizetype riga) const
    {
        Disposizione d;
        const int chiave = carattereTabella(false);
        for (const Tavola::Cella& c : t.celle) {
            Testo testo{c.x + RientroCella, RientroRiga, c.larghezza - 2 * RientroCella, righeCella(t, riga, c, chiave), chiave,
                        c.allineamento, false};
            d.altezza = std::max(d.altezza, altezzaTesto(testo) + 2 * RientroRiga);
            d.testi << testo;
        }
        // Every other row in grey, counted inside its group.
        if (t.perGruppo ? riga % 2 == 1 : (riga - t.gruppi.at(t.gruppoDi(riga))) % 2 == 1) d.fondo = GrigioChiaro;
        return d;
    }

    Disposizione dispostaIntestazioni(const Tavola& t)
    {
        Disposizione d;
        // Headings are bold, at the report's base size.
        const int chiave = chiaveCarattere(file.carattere, true);
        for (int i = 0; i < t.celle.size(); ++i) {
            const Tavola::Cella& c = t.celle.at(i);
            Testo testo{c.x + RientroCella, RientroRiga, c.larghezza - 2 * RientroCella, {}, chiave, c.allineamento, false};
            for (const QString& riga : t.definizione->colonne.at(i).intestazione) {
                // Each heading line is wrapped on its own.
                testo.righe << aCapo(riga, carattere(chiave), testo.larghezza);
            }
            d.altezza = std::max(d.altezza, altezzaTesto(testo) + 2 * RientroRiga);
            d.testi << testo;
        }
        // Computed once per table in preparaTavola and reused for every repeat of the headings.
        d.fondo = Grigio;
        return d;
    }

    // The totals row of a table: the caption over the cells before the first total, then the totals.
    Disposizione dispostiTotali(const Tavola& t, int gruppo, const QString& didascalia, const data& dati) const
    {
        Disposizione d;
        d.fondo = Grigio;
        const int chiave = carattereTabella(true);
        const auto prima = std::find_if(t.celle.cbegin(), t.celle.cend(), [](const Tavola::Cella& c) { return !c.totale.isEmpty(); });
        // The caption runs from the left edge to the first cell with a total, or across the whole
        // body if there is none. With cells at x 0, 100 and 200 and a total only in the third, it
        // gets 200 - 4 points.
        const double fineEtichetta = prima == t.celle.cend() ? larghezza : prima->x;
        QList<Testo> testi{testo(RientroCella, RientroRiga, fineEtichetta - 2 * RientroCella, rendi(didascalia, dati), chiave,
                                 Qt::AlignLeft, false)};
        for (int i = 0; i < t.celle.size(); ++i) {
            const Tavola::Cella& c = t.celle.at(i);
            if (c.totale.isEmpty()) continue;
            // "somma" takes the sums worked out in preparaTavola, for the group or for the whole
            // table. Any other total is a caption, rendered and then formatted in the column's
            // format.
            QString valore = c.totale == QLatin1String("somma") ? (gruppo >= 0 ? t.sommeGruppi.at(gruppo).at(i) : t.somme.at(i))
                                                                  : nelFormato(rendi(c.totale, dati), c.formato);
            testi << testo(c.x + RientroCella, RientroRiga, c.larghezza - 2 * RientroCella, valore, chiave, c.allineamento, false);
        }
        for (const Testo& x : testi) d.altezza = std::max(d.altezza, altezzaTesto(x) + 2 * RientroRiga);
        d.testi = testi;
        return d;
    }

    // --- band elements

    Disposizione dispostoElemento(const Elemento& e, const data& dati, bool segue, int gruppo) const
    {
        Disposizione d;
        const int normale = chiaveElemento(e, e.grassetto);
        switch (e.tipo) {
        case Elemento::Tipo::Testo: {
            QString contenuto = rendi(e.testi.at(0), dati);
            if (segue) contenuto += Segue;
            // Texts sit one point below the top, and the height adds two points in all.
            d.testi << testo(0, 1, larghezza, contenuto, normale, e.allineamento, e.tenue);
            d.altezza = altezzaTesto(d.testi.first()) + 2;
            break;
        }
        case Elemento::Tipo::Coppia: {
            // The left text gets 62% of the width, aligned left. The right text gets the rest,
            // aligned right.
            const double sinistra = larghezza * 0.62;
            d.testi << testo(0, 1, sinistra, rendi(e.testi.at(0), dati), normale, Qt::AlignLeft, e.tenue);
            d.testi << testo(sinistra, 1, larghezza - sinistra, rendi(e.testi.at(1), dati), normale, Qt::AlignRight, e.tenue);
            d.altezza = std::max(altezzaTesto(d.testi.at(0)), altezzaTesto(d.testi.at(1))) + 2;
            break;
        }
        case Elemento::Tipo::Campi: {
            const qsizetype coppie = e.testi.size() / 2;
            // Pairs share the width in equal slots, never fewer than two. A single pair takes half
            // the width, and three pairs across 523 points get about 174 each.
            const double spazio = larghezza / std::max<qsizetype>(coppie, 2);
            const int grassetto = chiaveElemento(e, true);
            for (qsizetype i = 0; i < coppie; ++i) {
                const double x = i * spazio;
                // The label width is shared by the pairs at the same position across the band,
                // measured in misuraEtichette, and capped at half the slot.
                const double etichetta = std::min(etichette.value(&e).value(i), spazio / 2);
                d.testi << testo(x, 1, etichetta, rendi(e.testi.at(2 * i), dati), grassetto, Qt::AlignLeft, e.tenue);
                // The value starts right after the label and gets the rest of the slot minus the
                // cell padding.
                d.testi << testo(x + etichetta, 1, spazio - etichetta - RientroCella, rendi(e.testi.at(2 * i + 1), dati), normale,
                                 Qt::AlignLeft, e.tenue);
            }
            for (const Testo& t : d.testi) d.altezza = std::max(d.altezza, altezzaTesto(t) + 2);
            break;
        }
        case Elemento::Tipo::Linea:
            d.linee << AltezzaLinea / 2;
            d.altezza = AltezzaLinea;
            break;
        case Elemento::Tipo::Spazio: d.altezza = e.spazio; break;
        // A totals element draws the main table's totals row: by group in the group footer, over
        // every row elsewhere.
        case Elemento::Tipo::Totali: return dispostiTotali(tavole.first(), gruppo, e.testi.at(0), dati);
        // Takes no height here. banda() lays the subreport out as a table.
        case Elemento::Tipo::Sottoreport: break;
        }
        return d;
    }

    int chiaveElemento(const Elemento& e, bool grassetto) const
    {
        // Elements without their own size use the report's base size, with the same key scheme as
        // chiaveCarattere.
        return qRound((e.dimensione > 0 ? e.dimensione : file.carattere) * 10) * 2 + (grassetto ? 1 : 0);
    }

    Disposizione disposta(const Voce& v) const
    {
        const Tavola& t = tavole.at(v.tavola);
        switch (v.tipo) {
        // Headings are stored, so they are not laid out again.
        case Voce::Tipo::Intestazioni: return t.intestazioni;
        case Voce::Tipo::Riga: return dispostaRiga(t, v.indice);
        case Voce::Tipo::Totali:
            // A subreport's totals row, placed with banda -1, uses its own totals caption and no
            // local fields.
            if (v.banda < 0) return dispostiTotali(t, -1, t.definizione->totali, data{data::type::object});
            [[fallthrough]];
        case Voce::Tipo::Elemento: break;
        }
        // For element voci, indice carries the group, which picks both the local fields and the
        // group sums.
        return dispostoElemento(elementi(v.banda).at(v.elemento), contestoBanda(v.banda, v.indice), v.segue, v.indice);
    }

    // --- layout

    bool paginaVuota() const { return y <= cima; }

    void nuovaPagina()
    {
        // The voce index where this page starts. Placed voci are never moved between pages
        // afterwards.
        inizioPagine << voci.size();
        y = cima;
        intestazioniSu = -1;
    }

    void posa(Voce v, double altezza)
    {
        // A voce that does not fit starts a new page, unless the page is still empty. So a voce
        // taller than the body is placed anyway instead of starting pages over and over.
        if (y + altezza > fondo && !paginaVuota()) nuovaPagina();
        v.y = static_cast<float>(y);
        voci << v;
        y += altezza;
    }

    static Voce elemento(int banda, int indice, int gruppo, bool segue = false)
    {
        Voce v;
        v.banda = static_cast<qint8>(banda);
        v.elemento = static_cast<qint16>(indice);
        v.indice = gruppo;
        v.segue = segue;
        return v;
    }

    // Building the whole disposition is the only way to know its height.
    double altezza(const Voce& v) const { return disposta(v).altezza; }

    void posaIntestazioni(int tavola)
    {
        Voce v;
        v.tipo = Voce::Tipo::Intestazioni;
        v.tavola = static_cast<qint16>(tavola);
        posa(v, tavole.at(tavola).intestazioni.altezza);
        intestazioniSu = tavola;
    }

    // The group's heading; on a continuation page its first text says "(segue)".
    QList<Voce> vociGruppo(int gruppo, bool segue) const
    {
        QList<Voce> v;
        // A hidden group header gives no voci, and then nothing is repeated on continuation pages
        // either.
        if (!presente(IntestazioneGruppo, gruppo)) return v;
        bool primoTesto = true;
        for (int k = 0; k < elementi(IntestazioneGruppo).size(); ++k) {
            const bool testo = elementi(IntestazioneGruppo).at(k).tipo == Elemento::Tipo::Testo;
            // Only the first text of the heading gets "(segue)".
            v << elemento(IntestazioneGruppo, k, gruppo, segue && testo && primoTesto);
            if (testo) primoTesto = false;
        }
        return v;
    }

    double altezza(const QList<Voce>& voci) const
    {
        double h = 0;
        for (const Voce& v : voci) h += altezza(v);
        return h;
    }

    // A row (or totals row) of a table: on a page without the table's column headings they come
    // first, after the group's heading with "(segue)".
    void rigaDiTabella(const Voce& v, double h, int gruppo)
    {
        const int t = v.tavola;
        // Only rows of the main table inside a group repeat the group heading on a new page.
        const auto continuazione = [&] { return gruppo >= 0 ? vociGruppo(gruppo, true) : QList<Voce>{}; };
        double serve = h;
        // On a page without this table's headings, the row needs room for the headings and the
        // repeated group heading as well.
        if (intestazioniSu != t) serve += tavole.at(t).intestazioni.altezza + altezza(continuazione());
        if (y + serve > fondo && !paginaVuota()) nuovaPagina();
        // On a fresh page the group heading goes first, then the column headings, then the row.
        if (intestazioniSu != t) {
            for (const Voce& g : continuazione()) posa(g, altezza(g));
            posaIntestazioni(t);
        }
        posa(v, h);
    }

    // Titles kept together with what follows them: a table's headings and first row, or a totals row.
    void tieniInsieme(const QList<Voce>& titoli, double seguito)
    {
        // The titles move to a new page together unless they fit along with `seguito`, the height
        // of what must follow them.
        if (y + altezza(titoli) + seguito > fondo && !paginaVuota()) nuovaPagina();
        for (const Voce& v : titoli) posa(v, altezza(v));
    }

    void sottoreport(int tavola, const QList<Voce>& titoli, const AvanzamentoReport& avanzamento)
    {
        const Tavola& t = tavole.at(tavola);
        Voce riga;
        riga.tipo = Voce::Tipo::Riga;
        riga.tavola = static_cast<qint16>(tavola);
        riga.indice = 0;
        // The titles stay with the headings and the first row. A subreport with no rows still
        // prints its titles and headings.
        tieniInsieme(titoli, t.intestazioni.altezza + (t.righeStampate() > 0 ? altezzaRiga(t, 0) : 0));
        posaIntestazioni(tavola);
        for (qsizetype r = 0; r < t.righeStampate(); ++r) {
            riga.indice = static_cast<qint32>(r);
            // Group -1 means a subreport row repeats only the column headings on a new page.
            rigaDiTabella(riga, altezzaRiga(t, r), -1);
            // The callback is polled every 500 rows.
            if (r % 500 == 499) annullaSe(avanzamento, 30);
        }
        // The totals row is placed like a row, so it repeats the headings if it falls on a new
        // page.
        if (!t.definizione->totali.isEmpty()) {
            Voce totali;
            totali.tipo = Voce::Tipo::Totali;
            totali.tavola = static_cast<qint16>(tavola);
            rigaDiTabella(totali, altezza(totali), -1);
        }
    }

    // A band, element by element; texts just before a table or a totals row stay with it.
    void banda(int b, int gruppo, const AvanzamentoReport& avanzamento)
    {
        // A hidden band places nothing.
        if (!presente(b, gruppo)) return;
        QList<Voce> titoli;
        const auto scarica = [&] {
            for (const Voce& v : titoli) posa(v, altezza(v));
            titoli.clear();
        };
        for (int k = 0; k < elementi(b).size(); ++k) {
            const Elemento& e = elementi(b).at(k);
            const Voce v = elemento(b, k, gruppo);
            // Texts and spaces are held back so they can move with a table or totals row that
            // follows them.
            if (e.tipo == Elemento::Tipo::Testo || e.tipo == Elemento::Tipo::Spazio) {
                titoli << v;
            } else if (e.tipo == Elemento::Tipo::Sottoreport) {
                // fine() has checked that every subreport element names a declared subreport. The
                // main table's empty name matches none of them.
                const auto it = std::find_if(tavole.cbegin(), tavole.cend(),
                                             [&](const Tavola& t) { return t.definizione->nome == e.testi.at(0); });
                sottoreport(static_cast<int>(it - tavole.cbegin()), titoli, avanzamento);
                titoli.clear();
            } else if (e.tipo == Elemento::Tipo::Totali && b == PiedeGruppo) {
                scarica();
                rigaDiTabella(v, altezza(v), gruppo);
            } else if (e.tipo == Elemento::Tipo::Totali) {
                // The report totals stay with their titles and, when this page lacks them, the
                // main table's headings.
                tieniInsieme(titoli, altezza(v) + (intestazioniSu == 0 ? 0 : tavole.first().intestazioni.altezza));
                titoli.clear();
                if (intestazioniSu != 0) posaIntestazioni(0);
                posa(v, altezza(v));
            } else {
                // Any other element first places the held titles, then itself.
                scarica();
                posa(v, altezza(v));
            }
        }
        scarica();
    }

    void gruppo(int g, const AvanzamentoReport& avanzamento)
    {
        const Tavola& t = tavole.first();
        const QList<Voce> intestazione = vociGruppo(g, false);
        // The group heading stays with the headings and the group's first row.
        tieniInsieme(intestazione, t.intestazioni.altezza + altezzaRiga(t, t.gruppi.at(g)));
        posaIntestazioni(0);
        Voce riga;
        riga.tipo = Voce::Tipo::Riga;
        for (qsizetype r = t.gruppi.at(g); r < t.gruppi.at(g + 1); ++r) {
            riga.indice = static_cast<qint32>(r);
            rigaDiTabella(riga, altezzaRiga(t, r), g);
            // Progress rises from 30 to 60 across the rows. Row 499 of 1000 gives 30 + 14 = 44.
            if (r % 500 == 499) annullaSe(avanzamento, 30 + static_cast<int>(30 * r / t.dati.righe.size()));
        }
        banda(PiedeGruppo, g, avanzamento);
    }

    void impagina(const AvanzamentoReport& avanzamento)
    {
        // The first page starts before anything is placed, so inizioPagine always has at least one
        // entry.
        nuovaPagina();
        banda(IntestazioneReport, -1, avanzamento);
        const Tavola& t = tavole.first();
        // With no rows there are no groups either, so only the nessun dato band stands in for the
        // body.
        if (t.dati.righe.isEmpty()) banda(NessunDato, -1, avanzamento);
        for (int g = 0; g < t.numeroGruppi(); ++g) gruppo(g, avanzamento);
        banda(TotaliReport, -1, avanzamento);
        banda(PiedeReport, -1, avanzamento);
    }

    // --- tables

    Tavola::Valore risolvi(const DatiSorgente& dati, const FileReport::Campo& campo, Formato formato) const
    {
        // The name was already checked by the parser. This only separates the column name from the
        // word somma.
        static const QRegularExpression somma(QStringLiteral("^somma\\((.*)\\)$"));
        Tavola::Valore v;
        // A field's own format wins over the column's.
        v.formato = campo.formato.value_or(formato);
        QString nome = campo.nome;
        if (const QRegularExpressionMatch m = somma.match(nome); m.hasMatch()) {
            v.tipo = Tavola::Valore::Tipo::Somma;
            nome = m.captured(1);
        } else if (nome == QLatin1String("numero")) {
            v.tipo = Tavola::Valore::Tipo::Numero;
            return v;
        } else if (nome == QLatin1String("righe")) {
            v.tipo = Tavola::Valore::Tipo::Righe;
            return v;
        }
        // A sum also names a source column, resolved here.
        v.indice = colonna(dati, nome);
        return v;
    }

    static int colonna(const DatiSorgente& dati, const QString& nome)
    {
        for (int i = 0; i < dati.colonne.size(); ++i) {
            // Field names match source columns without regard to case, and an unknown one stops
            // the report.
            if (dati.colonne.at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
        }
        throw Errore(ErroriReport::ReportNonValido, QStringLiteral("Campo sconosciuto: %1").arg(nome));
    }

    void preparaTavola(Tavola& t)
    {
        QList<int> chiavi;
        for (const QString& c : t.definizione->gruppo) chiavi << colonna(t.dati, c);
        // Group keys print one row per group only in subreports. In the main table they drive the
        // group header and footer bands instead.
        t.perGruppo = t.definizione != &file.principale && !chiavi.isEmpty();
        for (qsizetype r = 0; r < t.dati.righe.size(); ++r) {
            // A group starts wherever any key differs from the row before. Rows must therefore
            // arrive ordered by their group keys, or a group splits in two.
            const bool nuovo = r == 0 || std::any_of(chiavi.cbegin(), chiavi.cend(), [&](int c) {
                                   return t.dati.righe.at(r).at(c) != t.dati.righe.at(r - 1).at(c);
                               });
            if (nuovo) t.gruppi << r;
        }
        // A closing sentinel, so group g spans gruppi[g] to gruppi[g+1].
        t.gruppi << t.dati.righe.size();

        double quote = 0;
        // Widths are shares. With shares 1, 2 and 1 over 520 points the cells get 130, 260 and
        // 130.
        for (const FileReport::Colonna& c : t.definizione->colonne) quote += c.larghezza;
        double x = 0;
        for (const FileReport::Colonna& c : t.definizione->colonne) {
            Tavola::Cella cella;
            cella.formato = c.formato;
            cella.allineamento = c.allineamento;
            cella.x = x;
            cella.larghezza = larghezza * c.larghezza / quote;
            cella.totale = c.totale;
            cella.didascalia = c.didascalia;
            cella.aCapo = !c.didascalia.isEmpty();
            x += cella.larghezza;
            for (const QList<FileReport::Campo>& riga : c.righe) {
                QList<Tavola::Valore> valori;
                for (const FileReport::Campo& campo : riga) {
                    valori << risolvi(t.dati, campo, c.formato);
                    // Text and date fields may wrap. Numbers stay on one line.
                    if (decimali(valori.last().formato) < 0 && valori.last().tipo == Tavola::Valore::Tipo::Colonna) {
                        cella.aCapo = true;
                    }
                }
                cella.righe << valori;
            }
            // A "somma" total needs a numeric column whose first value is not Numero. A caption
            // column has no values and is refused.
            if (cella.totale == QLatin1String("somma") &&
                (decimali(c.formato) < 0 || cella.righe.isEmpty() || cella.righe.first().first().tipo == Tavola::Valore::Tipo::Numero)) {
                throw Errore(ErroriReport::ReportNonValido, QStringLiteral("Somma di una colonna non numerica: %1")
                                                                .arg(c.intestazione.join(QLatin1Char(' '))));
            }
            t.celle << cella;
        }

        // The sums, over each group (the report's own table) and over every row; a value that is
        // not a number fails here, before anything is drawn.
        const auto somme = [&](qsizetype inizio, qsizetype fine) {
            QStringList valori;
            for (const Tavola::Cella& c : t.celle) {
                // Only "somma" totals keep a value. Other cells get "" at their position.
                valori << (c.totale == QLatin1String("somma") ? somma(t, c.righe.first().first(), inizio, fine) : QString());
                for (const QList<Tavola::Valore>& riga : c.righe) {
                    for (const Tavola::Valore& v : riga) {
                        // Sums inside cells are worked out here only so that a non-number fails
                        // now. The result is discarded.
                        if (v.tipo == Tavola::Valore::Tipo::Somma) somma(t, v, inizio, fine);
                    }
                }
            }
            return valori;
        };
        // Per-group sums are kept for every table not printed per group.
        if (!t.perGruppo) {
            for (qsizetype g = 0; g + 1 < t.gruppi.size(); ++g) t.sommeGruppi << somme(t.gruppi.at(g), t.gruppi.at(g + 1));
        }
        t.somme = somme(0, t.dati.righe.size());
        t.intestazioni = dispostaIntestazioni(t);
        // The plain and bold table fonts must exist before layout asks carattere() for them.
        chiaveCarattere(file.carattere, false);
        chiaveCarattere(file.carattere, true);
    }

    void preparaContesto()
    {
        const Tavola& t = tavole.first();
        // Every declared formula is set blank first, then overwritten with the value given.
        for (const QString& nome : file.formule) contesto.set(utf8(nome), std::string());
        for (auto it = formule.cbegin(); it != formule.cend(); ++it) contesto.set(utf8(it.key()), utf8(it.value()));
        contesto.set("titolo", utf8(file.titolo));
        contesto.set("numero_righe", std::to_string(t.dati.righe.size()));
        contesto.set("numero_gruppi", std::to_string(t.numeroGruppi()));
        // Each subreport shows as an object under its name, with numero_righe and numero_gruppi.
        for (const Tavola& s : tavole.mid(1)) {
            data oggetto{data::type::object};
            oggetto.set("numero_righe", std::to_string(s.dati.righe.size()));
            oggetto.set("numero_gruppi", std::to_string(s.numeroGruppi()));
            contesto.set(utf8(s.definizione->nome), oggetto);
        }
        // "prima" holds the fields of the first main row and is missing when there are no rows.
        if (!t.dati.righe.isEmpty()) contesto.set("prima", riga(t.dati, 0));
    }

    // {{CAMPO:formato}} in a caption: the field in that format.
    void preparaDidascalie()
    {
        // Format words are lower case only. The blanks the pattern allows inside the braces are
        // not part of the key built below.
        static const QRegularExpression formattato(QStringLiteral("\\{\\{\\s*([A-Za-z_][A-Za-z0-9_]*):([a-z]+)\\s*\\}\\}"));
        static const QStringList formati = {QStringLiteral("testo"), QStringLiteral("data"), QStringLiteral("intero"),
                                            QStringLiteral("quantita"), QStringLiteral("importo")};
        for (const QString& didascalia : file.didascalie()) {
            compila(didascalia);
            for (auto it = formattato.globalMatch(didascalia); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // The word must be one of the five formats, in FileReport::Formato order, or the
                // report fails.
                const qsizetype f = formati.indexOf(m.captured(2));
                if (f < 0) throw Errore(ErroriReport::ReportNonValido, QStringLiteral("Formato sconosciuto: ") + m.captured(0));
                // The key is the tag's own text, "CAMPO:formato", which aggiungiRiga sets on each
                // row.
                const std::string chiave = utf8(m.captured(1) + QLatin1Char(':') + m.captured(2));
                // Each field and format pair is recorded once, however many captions use it.
                if (std::none_of(formattati.cbegin(), formattati.cend(), [&](const Formattato& x) { return x.chiave == chiave; })) {
                    formattati << Formattato{m.captured(1), static_cast<Formato>(f), chiave};
                }
            }
        }
    }

    void misuraEtichette()
    {
        for (const FileReport::Banda* banda : bande()) {
            QList<double> larghezze;
            for (const Elemento& e : banda->elementi) {
                if (e.tipo != Elemento::Tipo::Campi) continue;
                const Carattere& c = carattere(chiaveElemento(e, true));
                // At each pair position the widest label across the band's Campi elements wins,
                // plus 8 points of gap. Labels are rendered with no local fields.
                for (qsizetype i = 0; i < e.testi.size() / 2; ++i) {
                    if (larghezze.size() <= i) larghezze << 0;
                    larghezze[i] = std::max(larghezze[i], c.larghezza(rendi(e.testi.at(2 * i), data{data::type::object})) + 8);
                }
            }
            // Every element of the band maps to the same widths, so its Campi elements line up
            // with each other.
            for (const Elemento& e : banda->elementi) etichette.insert(&e, larghezze);
        }
    }

    double altezzaBandaPagina(int b) const
    {
        double h = 0;
        // Measured as page 1 of 1. The same height is used for the band on every page.
        const data dati = contestoPagina(1, 1);
        for (const Elemento& e : elementi(b)) h += dispostoElemento(e, dati, false, -1).altezza;
        return h;
    }

    // --- drawing

    // Texts go onto the device as runs of glyphs placed by the measured advances: the same widths
    // as the layout's, and no shaping of every cell again.
    void disegna(QPainter& painter, const Disposizione& d, double y, double scala, QHash<int, QRawFont>& fonts) const
    {
        const double x0 = MargineLaterale;
        if (d.fondo.isValid()) {
            // Layout is in points and scala turns points into device units.
            painter.fillRect(QRectF(x0 * scala, y * scala, larghezza * scala, d.altezza * scala), d.fondo);
        }
        for (const double l : d.linee) {
            painter.setPen(QPen(Qt::darkGray, 0.5 * scala));
            painter.drawLine(QPointF(x0 * scala, (y + l) * scala), QPointF((x0 + larghezza) * scala, (y + l) * scala));
        }
        // The pen changes only when a text's tenue differs from the text before.
        bool tenuePrecedente = false;
        painter.setPen(Qt::black);
        QGlyphRun corsa;
        QList<quint32> glifi;
        QList<QPointF> posizioni;
        for (const Testo& t : d.testi) {
            const Carattere& c = carattere(t.carattere);
            auto f = fonts.find(t.carattere);
            if (f == fonts.end()) {
                QRawFont font = QRawFont::fromFont(c.font);
                // Raw fonts are cached per key for the whole pass, at the device pixel size.
                font.setPixelSize(c.font.pointSizeF() * scala);
                f = fonts.insert(t.carattere, font);
            }
            corsa.setRawFont(*f);
            if (t.tenue != tenuePrecedente) {
                painter.setPen(t.tenue ? GrigioTesto : Qt::black);
                tenuePrecedente = t.tenue;
            }
            // The first baseline is the text's top plus the font's ascent.
            double base = y + t.y + c.ascesa();
            for (const QString& riga : t.righe) {
                if (!riga.isEmpty()) {
                    double x = x0 + t.x;
                    // Right and centre alignment use the measured width, the same one wrapping
                    // used.
                    if (t.allineamento & Qt::AlignRight) x += t.larghezza - c.larghezza(riga);
                    else if (t.allineamento & Qt::AlignHCenter) x += (t.larghezza - c.larghezza(riga)) / 2;
                    glifi.clear();
                    posizioni.clear();
                    double avanzato = 0;
                    for (const QChar carattere : riga) {
                        glifi << c.glifo(carattere);
                        posizioni << QPointF(avanzato, 0);
                        // Each glyph is placed at the sum of the measured advances before it,
                        // scaled to the device, so drawn text is exactly as wide as laid out.
                        avanzato += c.avanzamento(carattere) / UnitaPerPunto * scala;
                    }
                    corsa.setGlyphIndexes(glifi);
                    corsa.setPositions(posizioni);
                    painter.drawGlyphRun(QPointF(x * scala, base * scala), corsa);
                }
                base += c.interlinea();
            }
        }
    }

    void disegnaPagina(QPainter& painter, int p, double scala, QHash<int, QRawFont>& fonts) const
    {
        // The header and footer see the page number from 1 and the page count.
        const data margini = contestoPagina(p + 1, static_cast<int>(inizioPagine.size()));
        double y = MargineVerticale;
        if (presente(IntestazionePagina, -1)) {
            for (const Elemento& e : elementi(IntestazionePagina)) {
                const Disposizione d = dispostoElemento(e, margini, false, -1);
                disegna(painter, d, y, scala, fonts);
                y += d.altezza;
            }
        }
        if (presente(PiedePagina, -1)) {
            // The footer is anchored so that it ends at the bottom margin.
            y = pagina.height() - MargineVerticale - altezzaBandaPagina(PiedePagina);
            for (const Elemento& e : elementi(PiedePagina)) {
                const Disposizione d = dispostoElemento(e, margini, false, -1);
                disegna(painter, d, y, scala, fonts);
                y += d.altezza;
            }
        }
        // This page's voci run from its start to the next page's start, or to the end for the last
        // page.
        const qsizetype fine = p + 1 < inizioPagine.size() ? inizioPagine.at(p + 1) : voci.size();
        for (qsizetype i = inizioPagine.at(p); i < fine; ++i) disegna(painter, disposta(voci.at(i)), voci.at(i).y, scala, fonts);
    }
};

ReportImpaginato::ReportImpaginato(FileReport file, QMap<QString, QString> formule, DatiSorgente dati,
                                   QList<DatiSorgente> sottoreport, const AvanzamentoReport& avanzamento)
    : d(std::make_unique<Impaginazione>())
{
    d->file = std::move(file);
    d->formule = std::move(formule);
    // 720 dots per inch is 720 / 0.0254, about 28346 dots per meter.
    d->misura.setDotsPerMeterX(qRound(RisoluzioneMisura / 0.0254));
    d->misura.setDotsPerMeterY(qRound(RisoluzioneMisura / 0.0254));
    // A4 in the report's orientation with no margins, in points. Portrait is about 595 by 842,
    // which leaves a body about 523 wide.
    d->pagina = layoutPagina().fullRect(QPageLayout::Point).size();
    d->larghezza = d->pagina.width() - 2 * MargineLaterale;

    Impaginazione::Tavola principale;
    // Taken after the move into d->file, so the pointer stays valid for the object's lifetime.
    principale.definizione = &d->file.principale;
    principale.dati = std::move(dati);
    d->tavole << principale;
    for (int i = 0; i < d->file.sottoreport.size(); ++i) {
        Impaginazione::Tavola t;
        t.definizione = &d->file.sottoreport.at(i);
        // Subreport data comes in the same order as the file's subreports.
        t.dati = std::move(sottoreport[i]);
        d->tavole << t;
    }
    for (const FileReport::Banda* b : d->bande()) {
        for (const Elemento& e : b->elementi) {
            // Each element's font is created in its own weight and in bold, since Campi labels are
            // drawn bold.
            d->chiaveCarattere(e.dimensione > 0 ? e.dimensione : d->file.carattere, e.grassetto);
            d->chiaveCarattere(e.dimensione > 0 ? e.dimensione : d->file.carattere, true);
        }
    }
    for (Impaginazione::Tavola& t : d->tavole) d->preparaTavola(t);
    annullaSe(avanzamento, 25);
    d->preparaDidascalie();
    d->preparaContesto();
    d->misuraEtichette();

    // The body starts under the page header plus the gap, and ends above the footer plus the gap.
    // A hidden band takes no room.
    d->cima = MargineVerticale + (d->presente(IntestazionePagina, -1) ? d->altezzaBandaPagina(IntestazionePagina) + Distacco : 0);
    d->fondo = d->pagina.height() - MargineVerticale -
               (d->presente(PiedePagina, -1) ? d->altezzaBandaPagina(PiedePagina) + Distacco : 0);
    d->impagina(avanzamento);
    annullaSe(avanzamento, 60);
}

ReportImpaginato::~ReportImpaginato() = default;

int ReportImpaginato::pagine() const
{
    // There is always at least one page, since impagina starts with one.
    return static_cast<int>(d->inizioPagine.size());
}

QPageLayout ReportImpaginato::layoutPagina() const
{
    // Zero margins on the page itself. The report draws its own margins.
    return QPageLayout(QPageSize(QPageSize::A4), d->file.orientamento, QMarginsF());
}

const DatiSorgente& ReportImpaginato::dati() const
{
    return d->tavole.first().dati;
}

QString ReportImpaginato::titolo() const
{
    return d->file.titolo;
}

void ReportImpaginato::disegnaPagina(QPainter& painter, int pagina, double scala) const
{
    // A fresh font cache is used for each page drawn this way.
    QHash<int, QRawFont> fonts;
    d->disegnaPagina(painter, pagina, scala, fonts);
}

void ReportImpaginato::stampa(QPagedPaintDevice& dispositivo, const AvanzamentoReport& avanzamento) const
{
    dispositivo.setPageLayout(layoutPagina());
    QPainter painter(&dispositivo);
    if (!painter.isActive()) {
        throw Errore(ErroriReport::FileNonScrivibile, QStringLiteral("Impossibile scrivere la stampa"));
    }
    // Device dots per point: 600 dpi gives 600 / 72 ≈ 8.33.
    const double scala = dispositivo.logicalDpiX() / 72.0;
    QHash<int, QRawFont> fonts;
    for (int pagina = 0; pagina < pagine(); ++pagina) {
        // Progress rises from 60 toward 100 as pages are drawn.
        annullaSe(avanzamento, 60 + 40 * pagina / pagine());
        if (pagina > 0) dispositivo.newPage();
        d->disegnaPagina(painter, pagina, scala, fonts);
    }
    annullaSe(avanzamento, 100);
}

void ReportImpaginato::stampaPdf(const QString& file, const AvanzamentoReport& avanzamento) const
{
    try {
        QPdfWriter pdf(file);
        // The PDF is written at 600 dpi, so stampa scales points by about 8.33.
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("TORMAVELLINO"));
        pdf.setTitle(titolo());
        stampa(pdf, avanzamento);
    } catch (const Errore&) {
        // On any Errore, the half-written file is removed and the error passed on.
        QFile::remove(file);
        throw;
    }
}
