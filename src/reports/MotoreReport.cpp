/*
 * Turns report settings into a laid-out report. prepara reads the report file, fills the declared
 * formulas with the values the settings give, and checks the named subreport. It then parses the
 * selection formula into equality conditions, opens the data file, and reads the main source with
 * those conditions and its order. Each subreport's rows are read next, or taken from the main rows
 * when they are the same rows. Everything is then handed to ReportImpaginato. The progress
 * callback is polled along the way, and a false return aborts with AnnullataDallUtente.
 */
#include "reports/MotoreReport.h"

#include "data/Database.h"
#include "reports/ErroriReport.h"
#include "reports/FileReport.h"
#include "reports/FormuleReport.h"

#include <QFileInfo>

namespace {

// An empty callback never cancels. A callback that returns false turns into an AnnullataDallUtente
// error.
void annullaSe(const AvanzamentoReport& avanzamento, int percentuale)
{
    if (avanzamento && !avanzamento(percentuale)) {
        throw Errore(ErroriReport::AnnullataDallUtente, QStringLiteral("Richiesta annullata dall'utente"));
    }
}

std::unique_ptr<Database> apriDati(const QString& file, const QString& connessione)
{
    // The path must name an existing regular file. An empty path is refused the same way.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        throw Errore(ErroriReport::FileDatiNonApribile, QStringLiteral("Impossibile aprire il file di dati: %1").arg(file));
    }
    try {
        // The database password comes from the connection text by way of
        // FormuleReport::passwordConnessione. An open failure is rethrown as AccessoNonRiuscito
        // with the original description.
        return Database::apri(file, FormuleReport::passwordConnessione(connessione));
    } catch (const Errore& e) {
        throw Errore(ErroriReport::AccessoNonRiuscito,
                     QStringLiteral("Accesso al database non riuscito: %1").arg(e.descrizione()));
    }
}

QString virgolette(const QString& nome)
{
    // Wraps the name in double quotes so that SQL reads it as an identifier.
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

// The column of the source that `nome` names, as the source spells it.
QString colonna(const QStringList& colonne, const QString& nome, const QString& sorgente)
{
    // The match ignores case but returns the source's own spelling. The caller quotes that
    // spelling in SQL.
    for (const QString& c : colonne) {
        if (c.compare(nome, Qt::CaseInsensitive) == 0) return c;
    }
    throw Errore(ErroriReport::ErroreNellaFormula,
                 QStringLiteral("Campo sconosciuto: {%1.%2}").arg(sorgente, nome));
}

QStringList colonneDi(Database& db, const QString& sorgente)
{
    try {
        // LIMIT 0 returns no rows, only the result's column names.
        Istruzione query = db.prepara(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(virgolette(sorgente)));
        QStringList colonne;
        for (int i = 0; i < query.numeroColonne(); ++i) colonne << query.nomeColonna(i);
        return colonne;
    } catch (const Errore& e) {
        throw Errore(ErroriReport::ErroreDatabase,
                     QStringLiteral("Sorgente dei dati %1 non disponibile: %2").arg(sorgente, e.descrizione()));
    }
}

DatiSorgente leggiSorgente(Database& db, const QString& sorgente, const QStringList& ordine,
                           const QList<FormuleReport::Condizione>& condizioni, const AvanzamentoReport& avanzamento)
{
    DatiSorgente dati;
    // The column names are read first. Conditions and sort keys are then checked against them.
    dati.colonne = colonneDi(db, sorgente);
    QString sql = QStringLiteral("SELECT * FROM ") + virgolette(sorgente);
    QVariantList valori;
    for (const FormuleReport::Condizione& c : condizioni) {
        // Every selection condition must be on the source being read. A condition naming another
        // source throws.
        if (c.sorgente.compare(sorgente, Qt::CaseInsensitive) != 0) {
            throw Errore(ErroriReport::ErroreNellaFormula,
                         QStringLiteral("Sorgente sconosciuta: {%1.%2}").arg(c.sorgente, c.campo));
        }
        // The conditions become "WHERE a = ? AND b = ?", and their values are bound by position in
        // the same order.
        sql += (valori.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               virgolette(colonna(dati.colonne, c.campo, sorgente)) + QStringLiteral(" = ?");
        valori << c.valore;
    }
    QStringList chiavi;
    // Sort keys also go through colonna, so an unknown sort field fails before the query runs.
    for (const QString& c : ordine) chiavi << virgolette(colonna(dati.colonne, c, sorgente));
    if (!chiavi.isEmpty()) sql += QStringLiteral(" ORDER BY ") + chiavi.join(QStringLiteral(", "));
    try {
        Istruzione query = db.prepara(sql);
        query.lega(valori);
        while (query.avanza()) {
            QStringList riga;
            riga.reserve(dati.colonne.size());
            // Every column is read as text, so later formatting and sums work on strings.
            for (int i = 0; i < dati.colonne.size(); ++i) riga << query.testo(i);
            dati.righe << riga;
            // The callback is polled every 250 rows.
            if (dati.righe.size() % 250 == 0) annullaSe(avanzamento, 10);
        }
    } catch (const Errore& e) {
        // Cancellation passes through unchanged. Any other error while reading becomes
        // ErroreDatabase.
        if (e.numero() == ErroriReport::AnnullataDallUtente) throw;
        throw Errore(ErroriReport::ErroreDatabase, QStringLiteral("Errore rilevato dal database: %1").arg(e.descrizione()));
    }
    return dati;
}

}  // namespace

std::unique_ptr<ReportImpaginato> MotoreReport::prepara(const ImpostazioniReport& impostazioni,
                                                         const AvanzamentoReport& avanzamento)
{
    // The first poll comes before the report file is read.
    annullaSe(avanzamento, 0);
    FileReport report = FileReport::leggi(impostazioni.fileReport);

    QMap<QString, QString> formule;
    // Every declared formula starts blank, so one the settings leave out renders as "".
    for (const QString& nome : report.formule) formule.insert(nome, QString());
    for (const QString& testo : impostazioni.formule) {
        const FormuleReport::Formula formula = FormuleReport::leggiFormula(testo);
        // Each formula given must match a declared name, ignoring case. Its value is stored under
        // the declared spelling, and a later formula with the same name replaces an earlier one.
        const auto it = std::find_if(report.formule.cbegin(), report.formule.cend(), [&](const QString& nome) {
            return nome.compare(formula.nome, Qt::CaseInsensitive) == 0;
        });
        if (it == report.formule.cend()) {
            throw Errore(ErroriReport::NomeFormulaNonValido, QStringLiteral("Nome di formula non valido: %1").arg(formula.nome));
        }
        formule.insert(*it, formula.valore);
    }

    // A subreport named in the settings must exist in the file, ignoring case. An empty name skips
    // this check.
    if (!impostazioni.sottoreport.isEmpty() &&
        std::none_of(report.sottoreport.cbegin(), report.sottoreport.cend(), [&](const FileReport::Tabella& s) {
            return s.nome.compare(impostazioni.sottoreport, Qt::CaseInsensitive) == 0;
        })) {
        throw Errore(ErroriReport::SottoreportNonValido, QStringLiteral("Sottoreport sconosciuto: %1").arg(impostazioni.sottoreport));
    }

    const QList<FormuleReport::Condizione> condizioni = FormuleReport::leggiSelezione(impostazioni.formulaSelezione);
    // The main database stays open until prepara returns, since subreports may be read from it
    // too.
    const std::unique_ptr<Database> db = apriDati(impostazioni.fileDati, impostazioni.connessione);
    // The selection conditions filter only the main table. Subreports are read with none.
    DatiSorgente dati = leggiSorgente(*db, report.principale.sorgente, report.principale.ordine, condizioni, avanzamento);
    QList<DatiSorgente> sottoreport;
    for (const FileReport::Tabella& sotto : std::as_const(report.sottoreport)) {
        // A subreport gets its own data file only when it is the one the settings name and a file
        // is given for it.
        const bool proprio = sotto.nome.compare(impostazioni.sottoreport, Qt::CaseInsensitive) == 0 &&
                             !impostazioni.fileDatiSottoreport.isEmpty();
        // The same rows in an order the subreport's begins with: shared, not read again.
        const bool stesseRighe =
            condizioni.isEmpty() && sotto.sorgente.compare(report.principale.sorgente, Qt::CaseInsensitive) == 0 &&
            (!proprio || (impostazioni.fileDatiSottoreport == impostazioni.fileDati &&
                          FormuleReport::passwordConnessione(impostazioni.connessioneSottoreport) ==
                              FormuleReport::passwordConnessione(impostazioni.connessione))) &&
            report.principale.ordine.mid(0, sotto.ordine.size()).join(u',').compare(sotto.ordine.join(u','), Qt::CaseInsensitive) == 0;
        if (stesseRighe) {
            sottoreport << dati;
            continue;
        }
        std::unique_ptr<Database> dbProprio;
        // The subreport's own database is opened here and closed at the end of this iteration.
        if (proprio) dbProprio = apriDati(impostazioni.fileDatiSottoreport, impostazioni.connessioneSottoreport);
        // The sottoreport list keeps the order of report.sottoreport. ReportImpaginato pairs them
        // by index.
        sottoreport << leggiSorgente(proprio ? *dbProprio : *db, sotto.sorgente, sotto.ordine, {}, avanzamento);
    }
    annullaSe(avanzamento, 20);
    return std::make_unique<ReportImpaginato>(std::move(report), std::move(formule), std::move(dati), std::move(sottoreport),
                                              avanzamento);
}

void MotoreReport::stampaPdf(const ImpostazioniReport& impostazioni, const AvanzamentoReport& avanzamento)
{
    // The laid-out report is a temporary object that lives only for this call.
    prepara(impostazioni, avanzamento)->stampaPdf(impostazioni.filePdf, avanzamento);
}

QString MotoreReport::nomeSottoreport(const QString& fileReport, int indice)
{
    // The whole file is parsed and checked just to read one name. An index out of range gives "".
    const FileReport report = FileReport::leggi(fileReport);
    return indice >= 0 && indice < report.sottoreport.size() ? report.sottoreport.at(indice).nome : QString();
}
