/*
 * Parses a report file into a FileReport, one line at a time, and checks it as a whole once all
 * lines are read. FileReport::leggi reads the file as UTF-8 and feeds each line with its 1-based
 * number to Lettore::riga. riga skips blanks and "#" comments, switches section on "[name]" lines,
 * and sends the other lines to colonna, elemento or voce by the current section. Lettore::fine
 * then checks the links between sections. Any error throws Errore ReportNonValido naming the file
 * and the line being read; at the end of parsing, that is the last line read.
 */
#include "reports/FileReport.h"

#include "data/Errore.h"
#include "reports/ErroriReport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A one-pass parser over the lines of a report file. It writes straight into the FileReport it was
// given and keeps the current section, table and band between calls to riga.
class Lettore {
public:
    Lettore(const QString& percorso, FileReport& report) : m_percorso(percorso), m_report(report) {}

    // Every parse error goes through here, so each message carries the file name (without its
    // folder) and m_riga, the number of the line being read.
    [[noreturn]] void nonValido(const QString& motivo) const
    {
        throw Errore(ErroriReport::ReportNonValido, QStringLiteral("Report non valido (%1, riga %2): %3")
                                                        .arg(QFileInfo(m_percorso).fileName())
                                                        .arg(m_riga)
                                                        .arg(motivo));
    }

    void riga(int numero, const QString& testo)
    {
        m_riga = numero;
        // Trimming also drops a trailing '\r', so files with CRLF line ends read the same as LF
        // ones.
        const QString pulita = testo.trimmed();
        if (pulita.isEmpty() || pulita.startsWith(QLatin1Char('#'))) return;
        if (pulita.startsWith(QLatin1Char('[')) && pulita.endsWith(QLatin1Char(']'))) {
            // Section names are matched after collapsing blanks and lowering case: "[Intestazione
            // Report]" becomes "intestazione report".
            sezione(pulita.mid(1, pulita.size() - 2).simplified().toLower());
            return;
        }
        // A key line before any section header is an error.
        if (m_sezione.isEmpty()) nonValido(pulita);
        if (m_sezione == QLatin1String("colonne")) {
            colonna(pulita);
            return;
        }
        // Only the first '=' splits key from value, so a value may itself contain '='. A line
        // without '=' gets an empty value, and conValore tells the callee there was none.
        const qsizetype uguale = pulita.indexOf(QLatin1Char('='));
        const QString chiave = (uguale < 0 ? pulita : pulita.left(uguale)).simplified();
        const QString valore = uguale < 0 ? QString() : pulita.mid(uguale + 1).trimmed();
        // Band keys keep their case here because elemento lowers them itself. Keys of [report] and
        // [sottoreport] are lowered before voce sees them.
        if (m_banda) elemento(chiave, valore, uguale >= 0);
        else voce(chiave.toLower(), valore, uguale >= 0);
    }

    // Checks that need the whole file: the main source, each subreport's name and source, and that
    // every subreport element names a declared subreport.
    void fine()
    {
        if (m_report.principale.sorgente.isEmpty()) nonValido(QStringLiteral("manca la sorgente dei dati"));
        for (const FileReport::Tabella& t : std::as_const(m_report.sottoreport)) {
            if (t.nome.isEmpty() || t.sorgente.isEmpty()) nonValido(QStringLiteral("sottoreport senza nome o sorgente"));
        }
        for (const FileReport::Banda* banda : bande()) {
            for (const FileReport::Elemento& e : banda->elementi) {
                // The name comparison is case-sensitive, as is the lookup done at layout time.
                if (e.tipo == FileReport::Elemento::Tipo::Sottoreport &&
                    std::none_of(m_report.sottoreport.cbegin(), m_report.sottoreport.cend(),
                                 [&](const FileReport::Tabella& t) { return t.nome == e.testi.value(0); })) {
                    nonValido(QStringLiteral("sottoreport sconosciuto ") + e.testi.value(0));
                }
            }
        }
    }

    // The order of this list must match nomiBande in sezione, because sezione maps a band name to
    // a band by the same index.
    QList<FileReport::Banda*> bande()
    {
        return {&m_report.intestazioneReport, &m_report.intestazionePagina, &m_report.piedePagina,
                &m_report.intestazioneGruppo, &m_report.piedeGruppo,        &m_report.totaliReport,
                &m_report.nessunDato,         &m_report.piedeReport};
    }

private:
    // Sets the target of the lines that follow. m_banda is cleared on every header, so a non-band
    // section makes riga route lines to voce or colonna.
    void sezione(const QString& nome)
    {
        const QStringList nomiBande = {QStringLiteral("intestazione report"), QStringLiteral("intestazione pagina"),
                                       QStringLiteral("piede pagina"),        QStringLiteral("intestazione gruppo"),
                                       QStringLiteral("piede gruppo"),        QStringLiteral("totali report"),
                                       QStringLiteral("nessun dato"),         QStringLiteral("piede report")};
        m_sezione = nome;
        m_banda = nullptr;
        if (const qsizetype i = nomiBande.indexOf(nome); i >= 0) {
            // Index i of nomiBande picks the band at the same position in bande().
            m_banda = bande().at(i);
        } else if (nome == QLatin1String("sottoreport")) {
            // Each [sottoreport] header appends a new table, and the [colonne] that follow it fill
            // that table.
            m_report.sottoreport.append(FileReport::Tabella{});
            m_tabella = &m_report.sottoreport.last();
        } else if (nome == QLatin1String("report")) {
            m_tabella = &m_report.principale;
        } else if (nome != QLatin1String("colonne")) {
            nonValido(QStringLiteral("sezione [%1]").arg(nome));
        }
    }

    // Accepts only identifiers: a letter or underscore, then letters, digits or underscores. The
    // text is returned unchanged.
    QString nome(const QString& testo) const
    {
        static const QRegularExpression identificatore(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!identificatore.match(testo).hasMatch()) nonValido(QStringLiteral("nome non valido \"%1\"").arg(testo));
        return testo;
    }

    QStringList nomi(const QString& valore) const
    {
        QStringList elenco;
        // Comma lists: "A,,B" gives A and B. A part made only of blanks survives the split, trims
        // to "", and fails the identifier check.
        for (const QString& parte : valore.split(QLatin1Char(','), Qt::SkipEmptyParts)) elenco << nome(parte.trimmed());
        return elenco;
    }

    FileReport::Formato formato(const QString& testo) const
    {
        static const QStringList formati = {QStringLiteral("testo"), QStringLiteral("data"), QStringLiteral("intero"),
                                            QStringLiteral("quantita"), QStringLiteral("importo")};
        // The index doubles as the FileReport::Formato value, so this list must stay in the enum's
        // order: Testo, Data, Intero, Quantita, Importo.
        const qsizetype i = formati.indexOf(testo.trimmed().toLower());
        if (i < 0) nonValido(QStringLiteral("formato ") + testo);
        return static_cast<FileReport::Formato>(i);
    }

    // DENOMINAZIONE \n CODI_FISC, APPROVAZIONE_ANTICIPATA + PERC:intero, somma(TOTALE_AIUTO) ...
    QList<QList<FileReport::Campo>> campi(const QString& testo) const
    {
        // A sum keeps its whole text, "somma(X)", as the field name. Any other name must be a
        // plain identifier.
        static const QRegularExpression somma(QStringLiteral("^somma\\(([A-Za-z_][A-Za-z0-9_]*)\\)$"));
        QList<QList<FileReport::Campo>> righe;
        // Lines of a cell are separated by the two characters backslash and n, not by a newline.
        for (const QString& riga : testo.split(QStringLiteral("\\n"))) {
            QList<FileReport::Campo> valori;
            // Each '+'-separated part is one value. An optional ":formato" overrides the column's
            // format. For "APPROVAZIONE_ANTICIPATA + PERC:intero" this gives two fields, the
            // second in Intero.
            for (const QString& parte : riga.split(QLatin1Char('+'))) {
                const QStringList pezzi = parte.trimmed().split(QLatin1Char(':'));
                if (pezzi.size() > 2) nonValido(QStringLiteral("campo ") + parte);
                FileReport::Campo campo;
                const QRegularExpressionMatch m = somma.match(pezzi.at(0));
                campo.nome = m.hasMatch() ? pezzi.at(0) : nome(pezzi.at(0));
                if (pezzi.size() == 2) campo.formato = formato(pezzi.at(1));
                valori << campo;
            }
            righe << valori;
        }
        return righe;
    }

    void colonna(const QString& testo)
    {
        // Column lines belong to the table of the last [report] or [sottoreport]. Without one,
        // this throws.
        if (!m_tabella) nonValido(QStringLiteral("colonne fuori da [report] o [sottoreport]"));
        const QStringList parti = testo.split(QLatin1Char('|'));
        // Fields are heading | content | width | alignment | format, with an optional sixth field
        // for the total.
        if (parti.size() < 5 || parti.size() > 6) nonValido(QStringLiteral("colonna: ") + testo);
        FileReport::Colonna c;
        for (const QString& riga : parti.at(0).split(QStringLiteral("\\n"))) c.intestazione << riga.trimmed();
        // A content holding "{{" is kept whole as a Mustache caption over the row. Otherwise it is
        // parsed into fields, and the caption stays empty.
        if (parti.at(1).contains(QLatin1String("{{"))) c.didascalia = parti.at(1).trimmed();
        else c.righe = campi(parti.at(1));
        bool numero = false;
        c.larghezza = parti.at(2).trimmed().toDouble(&numero);
        // The width is a share of the table's width and must be a number above zero.
        if (!numero || c.larghezza <= 0) nonValido(QStringLiteral("larghezza ") + parti.at(2));
        c.allineamento = allineamento(parti.at(3).trimmed().toLower(), true);
        c.formato = formato(parti.at(4));
        if (parti.size() == 6) c.totale = parti.at(5).trimmed();
        m_tabella->colonne << c;
    }

    // With obbligatorio false, an unknown word returns an empty alignment instead of throwing.
    // elemento relies on this to tell alignment words from other options.
    Qt::Alignment allineamento(const QString& testo, bool obbligatorio) const
    {
        if (testo == QLatin1String("sinistra")) return Qt::AlignLeft;
        if (testo == QLatin1String("destra")) return Qt::AlignRight;
        if (testo == QLatin1String("centro")) return Qt::AlignHCenter;
        if (obbligatorio) nonValido(QStringLiteral("allineamento ") + testo);
        return {};
    }

    void voce(const QString& chiave, const QString& valore, bool conValore)
    {
        // Every key in [report] and [sottoreport] needs a value after "=".
        if (!conValore) nonValido(chiave);
        FileReport::Tabella& t = *m_tabella;
        // Some keys are allowed only in [report] (titolo, formule, carattere, pagina) and others
        // only in [sottoreport] (nome, totali). A key in the wrong section falls through to the
        // error at the end.
        const bool principale = m_tabella == &m_report.principale;
        if (chiave == QLatin1String("sorgente")) t.sorgente = nome(valore);
        else if (chiave == QLatin1String("ordine")) t.ordine = nomi(valore);
        else if (chiave == QLatin1String("gruppo")) t.gruppo = nomi(valore);
        else if (chiave == QLatin1String("nome") && !principale) t.nome = nome(valore);
        else if (chiave == QLatin1String("totali") && !principale) t.totali = valore;
        else if (chiave == QLatin1String("titolo") && principale) m_report.titolo = valore;
        else if (chiave == QLatin1String("formule") && principale) m_report.formule = nomi(valore);
        else if (chiave == QLatin1String("carattere") && principale) {
            bool numero = false;
            m_report.carattere = valore.toDouble(&numero);
            // The base size of the report must be a number from 4 to 20 points.
            if (!numero || m_report.carattere < 4 || m_report.carattere > 20) nonValido(QStringLiteral("carattere ") + valore);
        } else if (chiave == QLatin1String("pagina") && principale) {
            // "A4 verticale" is accepted and leaves the default portrait orientation. Anything
            // else besides the two A4 values throws.
            if (valore.compare(QLatin1String("A4 orizzontale"), Qt::CaseInsensitive) == 0) {
                m_report.orientamento = QPageLayout::Landscape;
            } else if (valore.compare(QLatin1String("A4 verticale"), Qt::CaseInsensitive) != 0) {
                nonValido(QStringLiteral("pagina ") + valore);
            }
        } else {
            nonValido(QStringLiteral("voce ") + chiave);
        }
    }

    // testo [centro|destra] [grassetto] [tenue] [punti] = caption, and the other elements.
    void elemento(const QString& chiave, const QString& valore, bool conValore)
    {
        using Tipo = FileReport::Elemento::Tipo;
        // The key was already simplified in riga, so its words are separated by single blanks. The
        // first word is the element's type and the rest are options.
        const QStringList parole = chiave.toLower().split(QLatin1Char(' '));
        const QString tipo = parole.first();
        // "se = NAME" is not an element. It sets the band's condition.
        if (tipo == QLatin1String("se")) {
            m_banda->se = nome(valore);
            return;
        }
        FileReport::Elemento e;
        if (tipo == QLatin1String("testo")) e.tipo = Tipo::Testo;
        else if (tipo == QLatin1String("coppia")) e.tipo = Tipo::Coppia;
        else if (tipo == QLatin1String("campi")) e.tipo = Tipo::Campi;
        else if (tipo == QLatin1String("linea")) e.tipo = Tipo::Linea;
        else if (tipo == QLatin1String("spazio")) e.tipo = Tipo::Spazio;
        else if (tipo == QLatin1String("sottoreport")) e.tipo = Tipo::Sottoreport;
        else if (tipo == QLatin1String("totali")) e.tipo = Tipo::Totali;
        else nonValido(QStringLiteral("elemento ") + tipo);
        // Each option is a size from 4 to 30 points, grassetto, tenue or an alignment word. A
        // number outside that range, such as 40, is not a size, so it reaches the alignment check
        // and fails as an unknown option.
        for (const QString& parola : parole.mid(1)) {
            bool numero = false;
            const double punti = parola.toDouble(&numero);
            if (numero && punti >= 4 && punti <= 30) e.dimensione = punti;
            else if (parola == QLatin1String("grassetto")) e.grassetto = true;
            else if (parola == QLatin1String("tenue")) e.tenue = true;
            else if (const Qt::Alignment a = allineamento(parola, false)) e.allineamento = a;
            else nonValido(QStringLiteral("opzione ") + parola);
        }
        // A linea takes no value. Every other type needs "=".
        if (e.tipo == Tipo::Linea) {
            if (conValore) nonValido(QStringLiteral("linea con un valore"));
        } else if (!conValore) {
            nonValido(tipo + QStringLiteral(" senza valore"));
        }
        if (e.tipo == Tipo::Spazio) {
            bool numero = false;
            e.spazio = valore.toDouble(&numero);
            // The height of a spazio must be a number of zero or more points.
            if (!numero || e.spazio < 0) nonValido(QStringLiteral("spazio ") + valore);
        } else if (e.tipo == Tipo::Sottoreport) {
            e.testi << nome(valore);
        } else if (e.tipo != Tipo::Linea) {
            if (e.tipo == Tipo::Testo || e.tipo == Tipo::Totali) {
                e.testi << valore;
            } else {
                // For coppia and campi the value is split on '|'. A coppia needs exactly two
                // texts, and campi needs label/value pairs, so an even count. "campi =" splits
                // into one empty text and fails.
                for (const QString& parte : valore.split(QLatin1Char('|'))) e.testi << parte.trimmed();
                if (e.tipo == Tipo::Coppia ? e.testi.size() != 2 : e.testi.size() % 2 != 0) {
                    nonValido(tipo + QStringLiteral(": ") + valore);
                }
            }
        }
        // The element goes into the band chosen by the last band header.
        m_banda->elementi << e;
    }

    QString m_percorso;
    FileReport& m_report;
    // The line being parsed, used only in error messages.
    int m_riga = 0;
    // Empty until the first section header, which makes any earlier key line an error.
    QString m_sezione;
    // The table that [colonne] lines and [report]/[sottoreport] keys write to. It points into the
    // FileReport being filled.
    FileReport::Tabella* m_tabella = nullptr;
    // Non-null only while inside one of the eight band sections.
    FileReport::Banda* m_banda = nullptr;
};

}  // namespace

bool FileReport::dichiaraFormula(const QString& nome) const
{
    // Formula names match without regard to case.
    return formule.contains(nome, Qt::CaseInsensitive);
}

// Collects every text that may hold Mustache tags: the element texts of every band except
// subreport names, then each table's totals caption and each column's total and caption. Empty
// strings are included.
QStringList FileReport::didascalie() const
{
    QStringList testi;
    for (const Banda* banda : {&intestazioneReport, &intestazionePagina, &piedePagina, &intestazioneGruppo, &piedeGruppo,
                               &totaliReport, &nessunDato, &piedeReport}) {
        for (const Elemento& e : banda->elementi) {
            if (e.tipo != Elemento::Tipo::Sottoreport) testi << e.testi;
        }
    }
    // The main table comes first, then the subreports in file order.
    for (const Tabella& t : QList<Tabella>{principale} + sottoreport) {
        testi << t.totali;
        for (const Colonna& c : t.colonne) testi << c.totale << c.didascalia;
    }
    return testi;
}

FileReport FileReport::leggi(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Errore(ErroriReport::FileReportNonApribile, QStringLiteral("Impossibile aprire il report: %1").arg(percorso));
    }
    // The whole file is decoded as UTF-8 and split on '\n'. Any '\r' left is removed by the
    // trimming in riga.
    const QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    FileReport report;
    Lettore lettore(percorso, report);
    // Lines are numbered from 1 for error messages.
    for (int i = 0; i < righe.size(); ++i) lettore.riga(i + 1, righe.at(i));
    // The cross-section checks run only after every line has been read.
    lettore.fine();
    return report;
}
