/*
 * Implements the windowless services a command-line verb runs with. Message boxes are written to
 * standard error and answered with their default button. Choosing a folder, viewing a file,
 * starting a program and opening a window all raise Errore with ChiamataNonValida. The application
 * facts come from the process's program folders, the executable's path and the system clock. Every
 * printout is redirected into the PDF file named by ReportSuFile::filePdf.
 */
#include "cli/ServiziRigaDiComando.h"

#include "core/CartelleProgramma.h"
#include "data/Errore.h"
#include "reports/MotoreReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include <cstdlib>
#include <iostream>

namespace {

// Raises rather than returns, so the overrides below that must answer a value can end with this
// call; the message names what was asked for, which is a title, a path or a window class.
[[noreturn]] void nonDisponibile(const QString& cosa)
{
    throw Errore(NumeriErrore::ChiamataNonValida, cosa + QStringLiteral(" non disponibile dalla riga di comando"));
}

// Gives the answer a box would give if the user pressed Enter: each list holds one button set's
// buttons in order, and pulsantePredefinito indexes into it. Example: SiNoAnnulla with default 1
// answers No, while an index past the end of the list falls back to the first button.
Risposta predefinita(const Messaggio& messaggio)
{
    static const QMap<Pulsanti, QList<Risposta>> risposte{
        {Pulsanti::Ok, {Risposta::Ok}},
        {Pulsanti::OkAnnulla, {Risposta::Ok, Risposta::Annulla}},
        {Pulsanti::SiNo, {Risposta::Si, Risposta::No}},
        {Pulsanti::SiNoAnnulla, {Risposta::Si, Risposta::No, Risposta::Annulla}},
        {Pulsanti::RiprovaAnnulla, {Risposta::Riprova, Risposta::Annulla}},
        {Pulsanti::InterrompiRiprovaIgnora, {Risposta::Interrompi, Risposta::Riprova, Risposta::Ignora}},
    };
    const QList<Risposta> scelte = risposte.value(messaggio.pulsanti);
    return scelte.value(messaggio.pulsantePredefinito, scelte.front());
}

}  // namespace

QString RigaDiComando::perTerminale(const QString& testo)
{
    QString righe = testo;
    // The boxes end their lines with CR LF, LF or a bare CR, which a terminal would print over.
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF pairs are merged first and only the remaining bare CRs become LF; doing it the other
    // way round would turn each CR LF into two line breaks.
    righe.replace(u'\r', u'\n');
    return righe;
}

Risposta MessaggiRigaDiComando::mostra(const Messaggio& messaggio)
{
    // The text is converted to the local 8-bit encoding so accented letters reach the console in
    // its own code page.
    std::cerr << RigaDiComando::perTerminale(messaggio.testo).toLocal8Bit().constData() << '\n';
    return predefinita(messaggio);
}

QString NessunaCartella::scegliCartella(const QString& titolo)
{
    nonDisponibile(titolo);
}

void NessunVisualizzatore::mostraFile(const QString& percorso)
{
    nonDisponibile(percorso);
}

QString ApplicazioneRigaDiComando::cartellaProgramma() const
{
    return CartelleProgramma::DelProcesso().lavoro;
}

QString ApplicazioneRigaDiComando::cartellaRisorse() const
{
    return CartelleProgramma::DelProcesso().risorse;
}

QString ApplicazioneRigaDiComando::nomeEseguibile() const
{
    // completeBaseName keeps everything before the last dot, so the result is the executable's
    // name without its extension.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString ApplicazioneRigaDiComando::versione() const
{
    return QStringLiteral(TORMAVELLINO_VERSIONE);
}

QDateTime ApplicazioneRigaDiComando::adesso() const
{
    return QDateTime::currentDateTime();
}

QString ApplicazioneRigaDiComando::cercaProgramma(const QString& nome) const
{
    // Answers an empty string when no executable of that name is found on the search path.
    return QStandardPaths::findExecutable(nome);
}

bool ApplicazioneRigaDiComando::avviaProgramma(const QString& percorso)
{
    nonDisponibile(percorso);
}

void ApplicazioneRigaDiComando::termina(int codice)
{
    // std::exit ends the process at once: static objects are destroyed, but locals on the caller's
    // stack are not.
    std::exit(codice);
}

void NessunaFinestra::apri(QWidget* finestra, ModoFinestra)
{
    const QString nome = QString::fromLatin1(finestra->metaObject()->className());
    // The window is handed over to this service, so it is deleted before the throw; its class name
    // is read first because the message needs it.
    delete finestra;
    nonDisponibile(nome);
}

void ReportSuFile::esegui(const ImpostazioniReport& impostazioni)
{
    // Works on a copy, so the caller's settings keep their own destination and file.
    ImpostazioniReport suFile = impostazioni;
    suFile.destinazione = DestinazioneReport::FilePdf;
    suFile.filePdf = filePdf;
    MotoreReport::stampaPdf(suFile);
}

QString ReportSuFile::nomeSottoreport(const QString& fileReport, int indice)
{
    return MotoreReport::nomeSottoreport(fileReport, indice);
}
