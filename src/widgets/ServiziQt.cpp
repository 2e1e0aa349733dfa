/*
 * Qt implementations of the program's services: message boxes, the folder chooser, a text viewer,
 * process and application services, window opening, and report running. MessaggiQt maps the
 * program's icons, button sets and answers onto QMessageBox and back. FinestreQt::apri puts a
 * window in the MDI area, shows it, or waits for it as a modal window by running a local event
 * loop until the window is destroyed. ReportQt runs the report engine behind a cancellable
 * progress dialog and then writes a PDF or opens the preview.
 */
#include "widgets/ServiziQt.h"

#include "widgets/FrmAnteprimaReport.h"
#include "core/CartelleProgramma.h"
#include "data/Errore.h"
#include "data/Windows1252.h"
#include "reports/MotoreReport.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// Nessuna and any unlisted value give no icon.
QMessageBox::Icon iconaQt(Icona icona)
{
    switch (icona) {
    case Icona::Informazione: return QMessageBox::Information;
    case Icona::Domanda: return QMessageBox::Question;
    case Icona::Esclamazione: return QMessageBox::Warning;
    case Icona::Critico: return QMessageBox::Critical;
    case Icona::Nessuna: break;
    }
    return QMessageBox::NoIcon;
}

struct PulsanteQt {
    QMessageBox::StandardButton qt;
    Risposta risposta;
};

// The order of each set matters: the default button is an index into it, and the close box answers
// with its last entry; an unlisted set gets a single OK.
QList<PulsanteQt> pulsantiQt(Pulsanti pulsanti)
{
    switch (pulsanti) {
    case Pulsanti::Ok: return {{QMessageBox::Ok, Risposta::Ok}};
    case Pulsanti::OkAnnulla: return {{QMessageBox::Ok, Risposta::Ok}, {QMessageBox::Cancel, Risposta::Annulla}};
    case Pulsanti::SiNo: return {{QMessageBox::Yes, Risposta::Si}, {QMessageBox::No, Risposta::No}};
    case Pulsanti::SiNoAnnulla:
        return {{QMessageBox::Yes, Risposta::Si}, {QMessageBox::No, Risposta::No}, {QMessageBox::Cancel, Risposta::Annulla}};
    case Pulsanti::RiprovaAnnulla:
        return {{QMessageBox::Retry, Risposta::Riprova}, {QMessageBox::Cancel, Risposta::Annulla}};
    case Pulsanti::InterrompiRiprovaIgnora:
        return {{QMessageBox::Abort, Risposta::Interrompi}, {QMessageBox::Retry, Risposta::Riprova},
                {QMessageBox::Ignore, Risposta::Ignora}};
    }
    return {{QMessageBox::Ok, Risposta::Ok}};
}

const QString& testoPulsante(QMessageBox::StandardButton pulsante)
{
    // Italian captions; "&" marks the mnemonic letter.
    static const QString si = QStringLiteral("&Sì"), no = QStringLiteral("&No"), ok = QStringLiteral("OK"),
                         annulla = QStringLiteral("Annulla"), riprova = QStringLiteral("&Riprova"),
                         interrompi = QStringLiteral("&Interrompi"), ignora = QStringLiteral("&Ignora");
    switch (pulsante) {
    case QMessageBox::Yes: return si;
    case QMessageBox::No: return no;
    case QMessageBox::Cancel: return annulla;
    case QMessageBox::Retry: return riprova;
    case QMessageBox::Abort: return interrompi;
    case QMessageBox::Ignore: return ignora;
    default: return ok;
    }
}

}  // namespace

Risposta MessaggiQt::mostra(const Messaggio& messaggio)
{
    // NoButton at first, so only the buttons added below appear.
    QMessageBox box(iconaQt(messaggio.icona), messaggio.titolo, messaggio.testo, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<PulsanteQt> pulsanti = pulsantiQt(messaggio.pulsanti);
    for (const PulsanteQt& p : pulsanti) box.addButton(p.qt)->setText(testoPulsante(p.qt));
    // The default is an index into the set; example: 5 for SiNo is clamped to 1, the "&No" button.
    const int predefinito = std::clamp(messaggio.pulsantePredefinito, 0, static_cast<int>(pulsanti.size()) - 1);
    box.setDefaultButton(pulsanti.at(predefinito).qt);
    // An arrow over the box even while a wait cursor is set; the previous cursor comes back
    // afterwards.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Since only standard buttons were added, exec returns the chosen standard button.
    const auto scelto = static_cast<QMessageBox::StandardButton>(box.exec());
    QApplication::restoreOverrideCursor();
    for (const PulsanteQt& p : pulsanti) {
        if (p.qt == scelto) return p.risposta;
    }
    // The close box of the dialog answers like its escape button.
    return pulsanti.size() == 1 ? pulsanti.front().risposta : pulsanti.back().risposta;
}

QString CartelleQt::scegliCartella(const QString& titolo)
{
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titolo, QDir::homePath());
}

void VisualizzatoreQt::mostraFile(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        // Any file that cannot be opened for reading is reported as not found.
        throw Errore(NumeriErrore::FileNonTrovato, QStringLiteral("File non trovato: %1").arg(percorso));
    }
    // Not modal and deleted on close: the method returns while the viewer stays open.
    auto* finestra = new QDialog(QApplication::activeWindow());
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->setWindowTitle(QFileInfo(percorso).fileName());
    // The file's bytes are read as Windows-1252 text.
    auto* testo = new QPlainTextEdit(Windows1252::decodifica(file.readAll()), finestra);
    testo->setReadOnly(true);
    testo->setLineWrapMode(QPlainTextEdit::NoWrap);
    testo->setFont(QFont(QStringLiteral("Monospace")));
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Close, finestra);
    // The Close button of a QDialogButtonBox emits rejected.
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, finestra, &QDialog::close);
    auto* layout = new QVBoxLayout(finestra);
    layout->addWidget(testo);
    layout->addWidget(pulsanti);
    finestra->resize(800, 500);
    finestra->show();
}

QString ApplicazioneQt::cartellaProgramma() const
{
    return CartelleProgramma::DelProcesso().lavoro;
}

QString ApplicazioneQt::cartellaRisorse() const
{
    return CartelleProgramma::DelProcesso().risorse;
}

QString ApplicazioneQt::nomeEseguibile() const
{
    // The executable's name without its last suffix.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString ApplicazioneQt::versione() const
{
    return QStringLiteral(TORMAVELLINO_VERSIONE);
}

QDateTime ApplicazioneQt::adesso() const
{
    return QDateTime::currentDateTime();
}

void ApplicazioneQt::cursoreAttesa(bool attivo)
{
    if (attivo) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

void ApplicazioneQt::beep()
{
    QApplication::beep();
}

QString ApplicazioneQt::cercaProgramma(const QString& nome) const
{
    return QStandardPaths::findExecutable(nome);
}

bool ApplicazioneQt::avviaProgramma(const QString& percorso)
{
    return QProcess::startDetached(percorso, {});
}

void ApplicazioneQt::termina(int codice)
{
    // std::exit leaves without returning to the event loop; objects on the stack are not
    // destroyed.
    std::exit(codice);
}

void FinestreQt::impostaArea(QMdiArea* area)
{
    m_area = area;
}

void FinestreQt::apri(QWidget* finestra, ModoFinestra modo)
{
    // Deleted on close in every mode; the modal wait below depends on its destroyed signal.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    // NelMenu with no area falls through to the cases below.
    if (modo == ModoFinestra::NelMenu && m_area) {
        QMdiSubWindow* cornice = m_area->addSubWindow(finestra);
        cornice->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself takes its frame in the area with it.
        QObject::connect(finestra, &QObject::destroyed, cornice, &QMdiSubWindow::close);
        cornice->show();
        return;
    }
    // Any mode other than Modale is shown and not waited for.
    if (modo != ModoFinestra::Modale) {
        finestra->show();
        return;
    }
    // Owned by the window that opens it, and so by the main window: no entry of its own in the task
    // bar, never behind its owner.
    if (!finestra->parentWidget()) {
        // The owner is the active modal window, else the area's main window, else the active
        // window.
        QWidget* proprietario = QApplication::activeModalWidget();
        if (!proprietario && m_area) proprietario = m_area->window();
        if (!proprietario) proprietario = QApplication::activeWindow();
        // With Qt::Dialog it stays a separate window on top of its owner.
        if (proprietario) finestra->setParent(proprietario, Qt::Dialog);
    }
    finestra->setWindowModality(Qt::ApplicationModal);
    // Blocks until the window is destroyed, that is closed; events keep being processed meanwhile.
    QEventLoop attesa;
    QObject::connect(finestra, &QObject::destroyed, &attesa, &QEventLoop::quit);
    finestra->show();
    attesa.exec();
}

void ReportQt::esegui(const ImpostazioniReport& impostazioni)
{
    QProgressDialog avanzamento(QStringLiteral("Preparazione della stampa in corso..."), QStringLiteral("Annulla"), 0, 100,
                                QApplication::activeWindow());
    avanzamento.setWindowTitle(QStringLiteral("Stampa"));
    avanzamento.setWindowModality(Qt::ApplicationModal);
    // Shows at once; with no auto reset it stays visible at 100 until reset below.
    avanzamento.setMinimumDuration(0);
    avanzamento.setAutoReset(false);
    // The engine's progress callback: it updates the bar, processes events, and returns false once
    // "Annulla" has been pressed.
    const AvanzamentoReport passo = [&avanzamento](int percentuale) {
        avanzamento.setValue(percentuale);
        QCoreApplication::processEvents();
        return !avanzamento.wasCanceled();
    };
    // A PDF is written directly, without a preview.
    if (impostazioni.destinazione == DestinazioneReport::FilePdf) {
        MotoreReport::stampaPdf(impostazioni, passo);
        return;
    }
    std::unique_ptr<ReportImpaginato> report = MotoreReport::prepara(impostazioni, passo);
    // Hides the progress dialog before the preview opens.
    avanzamento.reset();
    // An empty preview title falls back to the report's own.
    const QString titolo = impostazioni.titoloAnteprima.isEmpty() ? report->titolo() : impostazioni.titoloAnteprima;
    // The preview takes the report and is not modal, so esegui returns while it stays open.
    auto* anteprima = new FrmAnteprimaReport(std::move(report), titolo, QApplication::activeWindow());
    anteprima->show();
}

QString ReportQt::nomeSottoreport(const QString& fileReport, int indice)
{
    return MotoreReport::nomeSottoreport(fileReport, indice);
}
