#include "ServiziFinti.h"

#include "core/StatoCondiviso.h"
#include "core/UnitaQt.h"
#include "data/CopiaFile.h"
#include "data/Errore.h"
#include "reports/MotoreReport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const char* nome(Icona icona)
{
    switch (icona) {
    // Turns enum values into readable names for failure output; values outside the switch print as
    // "?".
    case Icona::Nessuna: return "nessuna";
    case Icona::Informazione: return "informazione";
    case Icona::Domanda: return "domanda";
    case Icona::Esclamazione: return "esclamazione";
    case Icona::Critico: return "critico";
    }
    return "?";
}

const char* nome(Pulsanti pulsanti)
{
    switch (pulsanti) {
    case Pulsanti::Ok: return "Ok";
    case Pulsanti::OkAnnulla: return "OkAnnulla";
    case Pulsanti::SiNo: return "SiNo";
    case Pulsanti::SiNoAnnulla: return "SiNoAnnulla";
    case Pulsanti::RiprovaAnnulla: return "RiprovaAnnulla";
    case Pulsanti::InterrompiRiprovaIgnora: return "InterrompiRiprovaIgnora";
    }
    return "?";
}

}  // namespace

QString descrivi(const Messaggio& m)
{
    // The whole message is flattened to one string, so a mismatch prints both boxes in full in one
    // comparison.
    return QStringLiteral("[%1 %2 pred.%3] \"%4\": \"%5\"")
        .arg(QString::fromLatin1(nome(m.icona)), QString::fromLatin1(nome(m.pulsanti)))
        .arg(m.pulsantePredefinito)
        .arg(m.titolo, m.testo);
}

MessaggiFinti::~MessaggiFinti()
{
    // Expected messages never shown fail the test when the fixture is torn down, even if the test
    // never checked the queue itself.
    verificaCompletato();
}

void MessaggiFinti::aspetta(const Messaggio& messaggio, Risposta risposta)
{
    m_attesi.emplace_back(messaggio, risposta);
}

// The queue is first in, first out. An unexpected box counts as a failure and is answered Annulla,
// so the code under test takes its cancel path instead of hanging.
Risposta MessaggiFinti::mostra(const Messaggio& messaggio)
{
    m_mostrati << messaggio;
    if (m_attesi.empty()) {
        ADD_FAILURE() << "messaggio inatteso: " << descrivi(messaggio).toStdString();
        return Risposta::Annulla;
    }
    // The front is copied before pop_front, because the structured binding would otherwise refer
    // to a removed element.
    const auto [atteso, risposta] = m_attesi.front();
    m_attesi.pop_front();
    EXPECT_EQ(descrivi(messaggio).toStdString(), descrivi(atteso).toStdString());
    // The hook runs after the comparison and before the answer is returned, so a test can change
    // state as the user's answer arrives.
    if (dopoRisposta) dopoRisposta(messaggio);
    return risposta;
}

void MessaggiFinti::verificaCompletato()
{
    for (const auto& [atteso, risposta] : m_attesi) {
        ADD_FAILURE() << "messaggio atteso e non mostrato: " << descrivi(atteso).toStdString();
    }
    // Clearing stops the destructor's own call from reporting the same leftovers twice.
    m_attesi.clear();
}

QString CartelleFinte::scegliCartella(const QString& titolo)
{
    titoliChiesti << titolo;
    // When out of scripted answers it returns an empty path, as if the dialog had been cancelled.
    if (risposte.empty()) return QString();
    const QString cartella = risposte.front();
    risposte.pop_front();
    return cartella;
}

QString UnitaFinte::unitaDelPercorso(const QString& percorso) const
{
    const QString pulito = QDir::cleanPath(percorso);
    for (auto it = unita.cbegin(); it != unita.cend(); ++it) {
        const QString r = QDir::cleanPath(it->radice);
        // Matching needs an exact root or the root plus '/', so a root "/a/b" does not claim
        // "/a/bc". The first matching root in key order wins.
        if (pulito == r || pulito.startsWith(r + QLatin1Char('/'))) return it.key();
    }
    return QString();
}

QString UnitaFinte::radice(const QString& nome) const
{
    return unita.value(nome).radice;
}

const UnitaFinte::Unita& UnitaFinte::pronta(const QString& nome) const
{
    const auto it = unita.constFind(nome);
    if (it == unita.cend()) throw Errore(NumeriErrore::UnitaNonDisponibile, QStringLiteral("Periferica non disponibile"));
    // A drive with a read error set fails every access through pronta, reading and writing alike.
    if (it->erroreLettura) throw Errore(it->erroreLettura, QStringLiteral("Disco non pronto"));
    return *it;
}

QStringList UnitaFinte::fileDellaRadice(const QString& nome)
{
    return UnitaQt::fileVisibili(pronta(nome).radice);
}

void UnitaFinte::cancellaFile(const QString& nome, const QString& nomeFile)
{
    const Unita& u = pronta(nome);
    if (u.erroreScrittura) throw Errore(u.erroreScrittura, QStringLiteral("Errore di accesso al percorso/file"));
    QFile::remove(QDir(u.radice).filePath(nomeFile));
}

qint64 UnitaFinte::spazioLibero(const QString& nome)
{
    return pronta(nome).spazio;
}

void UnitaFinte::copiaFile(const QString& sorgente, const QString& destinazione)
{
    if (primaDellaCopia) primaDellaCopia();
    const QString nome = unitaDelPercorso(destinazione);
    if (!nome.isEmpty()) {
        const Unita& u = pronta(nome);
        if (u.erroreScrittura) throw Errore(u.erroreScrittura, QStringLiteral("Errore di accesso al percorso/file"));
        // Checks only destinations under a known drive; other paths copy without checks. A file
        // exactly as large as the free space still fits.
        if (QFileInfo(sorgente).size() > u.spazio) throw Errore(NumeriErrore::DiscoPieno, QStringLiteral("Disco pieno"));
    }
    CopiaFile(sorgente, destinazione);
}

FinestreFinte::~FinestreFinte()
{
    for (const QPointer<QWidget>& finestra : aperteNelMenu) delete finestra.data();
}

void FinestreFinte::apri(QWidget* finestra, ModoFinestra modo)
{
    const QString classe = QString::fromLatin1(finestra->metaObject()->className());
    aperture << Apertura{classe, modo, m_stato.vModoOperativo, m_stato.sTitolo, m_stato.sOperazione};
    const auto copione = copioni.constFind(classe);
    // A modal window runs its script and is deleted at once, as if it had been closed before apri
    // returned.
    if (modo == ModoFinestra::Modale) {
        if (copione != copioni.cend()) (*copione)(finestra);
        delete finestra;
        return;
    }
    // Other windows stay open, held by QPointer, so the destructor skips any already deleted
    // because its pointer reads null.
    aperteNelMenu << finestra;
    if (copione != copioni.cend()) (*copione)(finestra);
}

void ReportFinto::esegui(const ImpostazioniReport& impostazioni)
{
    eseguiti << impostazioni;
    // The callback reads annulla at each step, so a test can cancel a run by setting annulla
    // before the print.
    const AvanzamentoReport passo = [this](int) { return !annulla; };
    const std::unique_ptr<ReportImpaginato> report = MotoreReport::prepara(impostazioni, passo);
    righeSelezionate << report->dati();
    const QString file = impostazioni.destinazione == DestinazioneReport::FilePdf
                             ? impostazioni.filePdf
                             : QDir(cartellaPdf).filePath(QStringLiteral("stampa%1.pdf").arg(eseguiti.size()));
    report->stampaPdf(file, passo);
    pdf << file;
}

QString ReportFinto::nomeSottoreport(const QString& fileReport, int indice)
{
    return MotoreReport::nomeSottoreport(fileReport, indice);
}
