/*
 * Registers the stampa group and its five printouts; each is a subcommand that writes a PDF. They
 * print the invoices or the delivery notes of one distiller application, the delivery notes of
 * every application, a producer application, or one of its UTF certificates. aggiungiStampa uses
 * the Stampa value to pick the options each printout needs. At run time, stampa sets the PDF
 * target on the session's report service before the session opens. It then runs the selection and
 * the printout inside Trappola, and succeeds only if the printout reported success and the PDF
 * file exists.
 */
#include "cli/ComandoStampa.h"

#include "core/Avvio.h"
#include "core/LogErrori.h"
#include "cli/SessioneRigaDiComando.h"
#include "reports/StampeDistillatore.h"
#include "reports/StampeProduttore.h"

#include <QFileInfo>

#include <iostream>
#include <memory>

namespace {

// Picks the options, the session title and the printing path.
enum class Stampa { Fatture, Bolle, BolleCampagna, DomandaProduttore, Utf };

struct Opzioni {
    SceltaDomanda scelta;
    std::string certificato;
    std::string pdf;
};

QString titolo(Stampa quale)
{
    // Fatture and Bolle share the default title.
    switch (quale) {
    case Stampa::BolleCampagna: return QStringLiteral("Stampa Bolle ");
    case Stampa::DomandaProduttore: return QStringLiteral("Stampa Domanda del distillatore");
    case Stampa::Utf: return QStringLiteral("Stampa UTF ");
    default: return QStringLiteral("Stampa Domanda ");
    }
}

// The certificate's number as the application holds it: one loaded from a supply file keeps the
// blanks that fill its field. A number the application does not hold is passed on as typed, and
// the printout finds nothing to print.
QString NumeroCertificato(Database& db, qint32 idDomanda, const std::string& battuto)
{
    // For example, a typed "ab12 " matches a stored "AB12   " through TRIM and NOCASE, and the
    // stored text, blanks included, is returned.
    const QString numero = QString::fromStdString(battuto).trimmed();
    Istruzione certificato = db.prepara(QStringLiteral(
        "SELECT NUMERO_CERTIFICATO_UTF FROM TAB_UTF WHERE iD_DOMANDA = ?1 AND TRIM(NUMERO_CERTIFICATO_UTF) = ?2 COLLATE NOCASE"));
    certificato.lega({idDomanda, numero});
    // When several rows match, the first one is used.
    return certificato.avanza() ? certificato.testo(0) : numero;
}

// The printouts of the producer selection window, on the application chosen as its list's only
// marked row; the application printout marks it as printed, as the window does.
bool stampaProduttore(SessioneRigaDiComando& sessione, const Opzioni& opzioni, Stampa quale)
{
    if (!sessione.selezionaDomandaProduttore(opzioni.scelta)) return false;
    const RecordDomandaProduttore& corrente = sessione.stato.DomandaProduttoreCorrente;
    // For domanda-produttore there is no --certificato, so the typed number is empty.
    const StampeProduttore::RigaStampa riga{1,
                                            corrente.CAMPAGNA.trimmed(),
                                            corrente.ID_DOMANDA_PRODUTTORE,
                                            corrente.DOMANDA,
                                            NumeroCertificato(sessione.contesto.db(), corrente.ID_DOMANDA_PRODUTTORE,
                                                              opzioni.certificato),
                                            QStringLiteral("Elenco ") + sessione.stato.sTitolo};
    // Utf prints the certificate; any other value prints the application summary.
    return quale == Stampa::Utf ? StampeProduttore::StampaUTF(sessione.contesto, riga)
                                : StampeProduttore::StampaDomandaProduttore(sessione.contesto, riga);
}

// The invoice printout marks the application as printed, as the selection window does.
bool stampaFatture(SessioneRigaDiComando& sessione)
{
    // The flag is updated only after STAMPA reports success, so a failed printout never marks the
    // application.
    if (!StampeDistillatore::STAMPA(sessione.contesto, sessione.stato.DomandaCorrente.CAMPAGNA)) return false;
    const int righe = sessione.contesto.db().esegui(QStringLiteral("UPDATE DOMANDE SET stam = 'S' where id_domanda = ?1"),
                                                    {sessione.stato.DomandaCorrente.ID_DOMANDA});
    // If no row changes, the command reports a refusal even though the printout was produced.
    if (righe == 0) return RigaDiComando::rifiuta(QStringLiteral("Flag di stampa non aggiornato , rifare la stampa."));
    return true;
}

int stampa(const OpzioniComuni& comuni, const Opzioni& opzioni, Stampa quale)
{
    SessioneRigaDiComando sessione;
    // The path is made absolute before the session opens. The same string is handed to the engine,
    // checked for existence and printed.
    const QString pdf = QFileInfo(QString::fromStdString(opzioni.pdf)).absoluteFilePath();
    // Set on the session's report service before apri is called.
    sessione.servizi.report.filePdf = pdf;
    if (!sessione.apri(comuni, titolo(quale))) return 1;
    bool riuscita = false;
    Trappola(sessione.contesto, QStringLiteral("stampa"), [&] {
        if (quale == Stampa::BolleCampagna) {
            // bolle-campagna reads the last campaign first and needs no selection.
            Avvio::LeggiUltimaCampagna(sessione.contesto);
            StampeDistillatore::StampaBolleCampagna(sessione.contesto);
            // This path and the Bolle path set success without a result from the printout, so the
            // PDF existence check alone decides the outcome.
            riuscita = true;
            return;
        }
        if (quale == Stampa::DomandaProduttore || quale == Stampa::Utf) {
            riuscita = stampaProduttore(sessione, opzioni, quale);
            return;
        }
        // A failed selection leaves riuscita false.
        if (!sessione.selezionaDomanda(opzioni.scelta)) return;
        if (quale == Stampa::Fatture) {
            riuscita = stampaFatture(sessione);
            return;
        }
        const RecordDomanda& corrente = sessione.stato.DomandaCorrente;
        StampeDistillatore::StampaBolle(sessione.contesto,
                                        {corrente.ID_DOMANDA, corrente.DOMANDA, corrente.PROGRESSIVO, corrente.CAMPAGNA});
        riuscita = true;
    });
    // The engine removes a PDF it could not finish.
    if (!riuscita || !QFileInfo::exists(pdf)) return 1;
    // The printed path is the absolute one.
    std::cout << pdf.toLocal8Bit().constData() << '\n';
    return 0;
}

void aggiungiStampa(CLI::App* gruppo, const char* nome, const char* descrizione, Stampa quale,
                    const OpzioniComuni& comuni, int& esito)
{
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* comando = gruppo->add_subcommand(nome, descrizione);
    comando->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    // Fatture and Bolle take a distiller selection, and the producer printouts take a producer
    // one. BolleCampagna takes neither.
    if (quale == Stampa::Fatture || quale == Stampa::Bolle) RigaDiComando::aggiungiSceltaDomanda(comando, opzioni->scelta);
    if (quale == Stampa::DomandaProduttore || quale == Stampa::Utf) {
        RigaDiComando::aggiungiSceltaDomandaProduttore(comando, opzioni->scelta);
    }
    if (quale == Stampa::Utf) {
        comando->add_option("--certificato", opzioni->certificato, "Numero del certificato UTF della domanda")
            ->required()
            ->type_name("NUMERO");
    }
    // All five printouts require --pdf.
    comando->add_option("--pdf", opzioni->pdf, "File PDF da scrivere")->required()->type_name("FILE");
    // Each subcommand has its own Opzioni and captures its own quale by value.
    comando->callback([opzioni, &comuni, &esito, quale] { esito = stampa(comuni, *opzioni, quale); });
}

}  // namespace

void ComandoStampa::aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito)
{
    CLI::App* gruppo = app.add_subcommand("stampa", "Stampe in un file PDF, come dalle finestre di stampa");
    gruppo->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    // Exactly one printout must be named, otherwise parsing fails.
    gruppo->require_subcommand(1);
    aggiungiStampa(gruppo, "fatture",
                   "Le fatture della domanda; a stampa riuscita la domanda risulta stampata e può essere scaricata",
                   Stampa::Fatture, comuni, esito);
    aggiungiStampa(gruppo, "bolle", "Le bolle di consegna della domanda", Stampa::Bolle, comuni, esito);
    aggiungiStampa(gruppo, "bolle-campagna", "Le bolle di consegna di tutte le domande", Stampa::BolleCampagna, comuni,
                   esito);
    aggiungiStampa(gruppo, "domanda-produttore",
                   "Il riepilogo di una domanda dei produttori con i suoi certificati UTF e produttori; a stampa riuscita "
                   "la domanda risulta stampata e può essere scaricata",
                   Stampa::DomandaProduttore, comuni, esito);
    aggiungiStampa(gruppo, "utf", "Il riepilogo di un certificato UTF di una domanda dei produttori", Stampa::Utf, comuni,
                   esito);
}
