/*
 * Holds the steps the supply imports share. It builds the expected file name, asks for a folder
 * until that file is found and copies the file to a private working copy. It then cuts the copy's
 * bytes into fixed-length lines for a per-line callback. Fields are cut from those lines by
 * 1-based position and decoded from Windows-1252, and rejected applications go to a padded text
 * report that is then shown.
 */
#include "exchange/CorniceCarico.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/CopiaFile.h"
#include "data/Errore.h"
#include "data/Windows1252.h"
#include "exchange/CopiaDiLavoro.h"
#include "exchange/FileTracciati.h"
#include "rules/Formattazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// An open failure on a file that does not exist gives FileNonTrovato. Every other failure, read
// errors included, gives ErroreAccessoPercorso, with the system text and the file name.
[[noreturn]] void fallisci(const QFile& file)
{
    const qint32 numero = file.error() == QFileDevice::OpenError && !file.exists() ? NumeriErrore::FileNonTrovato
                                                                                     : NumeriErrore::ErroreAccessoPercorso;
    throw Errore(numero, file.errorString() + QStringLiteral(": ") + file.fileName());
}

QString CampoNote(const QString& valore, int larghezza)
{
    // Encodes to Windows-1252 and holds each byte as one Latin-1 character, so padding counts
    // bytes and the later toLatin1 gives the same bytes back.
    return Md_FunzioniGenerali::RiempiDestra(QString::fromLatin1(Windows1252::codifica(valore)), larghezza, u' ');
}

}  // namespace

CorniceCarico::CorniceCarico(Contesto& contesto, QString tipoFornitura, int lunghezzaRecord)
    : m_contesto(contesto), m_tipoFornitura(std::move(tipoFornitura)), m_lunghezzaRecord(lunghezzaRecord)
{
}

QString CorniceCarico::NomeFile(const QString& campagna) const
{
    return QStringLiteral("ART") + md_Globali::ARTICOLO + m_tipoFornitura + campagna + QStringLiteral(".txt");
}

QString CorniceCarico::FileCopia() const
{
    return FileProgramma(QStringLiteral("COPI1.666"));
}

QString CorniceCarico::FileProgramma(const QString& nome) const
{
    return m_contesto.applicazione().cartellaProgramma() + u'/' + nome;
}

QString CorniceCarico::CercaFileFornitura(const QString& nomeFile, const QString& prompt)
{
    const QString titolo = m_contesto.stato.sTitolo;
    const auto riprova = [&](Icona icona, const QString& testo) {
        return m_contesto.messaggi().mostra({icona, Pulsanti::RiprovaAnnulla, 0, titolo, testo}) == Risposta::Riprova;
    };
    // The outer loop asks for a folder. The inner loop retries the same path after a drive
    // failure, while a wrong path goes back to the folder choice.
    for (;;) {
        QString cartella = m_contesto.servizi.cartelle.scegliCartella(prompt);
        if (cartella.isEmpty()) return QString();
        if (!cartella.endsWith(u'/')) cartella += u'/';
        const QString percorso = cartella + nomeFile;
        for (;;) {
            try {
                // A diskette drive without a medium fails here.
                const QString unita = m_contesto.servizi.unita.unitaDelPercorso(cartella);
                if (!unita.isEmpty()) m_contesto.servizi.unita.fileDellaRadice(unita);
                if (QFileInfo(percorso).isFile()) return percorso;
                if (!riprova(Icona::Esclamazione, QStringLiteral("Il percorso indicato non è corretto"))) return QString();
                break;
            } catch (const Errore& e) {
                // A missing diskette gets its own prompt without an icon, and any other error
                // shows its number and description. Cancelling either prompt returns "".
                const bool senzaDisco = e.numero() == 52 || e.numero() == NumeriErrore::DiscoNonPronto;
                const bool ancora = senzaDisco
                                        ? riprova(Icona::Nessuna, QStringLiteral("Attenzione, nessun floppy disk inserito."))
                                        : riprova(Icona::Esclamazione, QString::number(e.numero()) + QStringLiteral(" - ") + e.descrizione());
                if (!ancora) return QString();
            }
        }
    }
}

CorniceCarico::Lettura CorniceCarico::LeggiFile(const QString& file, QByteArray& contenuto,
                                                const std::function<bool(QByteArrayView, qint64, qint64)>& riga)
{
    {
        // The copy lives only inside this block, so it is closed and removed before parsing
        // starts, and also when copying or reading throws. `contenuto` keeps the bytes.
        CopiaDiLavoro copia(FileCopia());
        CopiaFile(file, copia.percorso());
        if (dopoLaCopia) dopoLaCopia();
        QFile lettura(copia.percorso());
        if (!lettura.open(QIODevice::ReadOnly)) fallisci(lettura);
        contenuto = lettura.readAll();
        if (lettura.error() != QFileDevice::NoError) fallisci(lettura);
    }
    const qint64 totale = contenuto.size();
    const char* const inizio = contenuto.constData();
    const char* const fine = inizio + totale;
    for (const char* posizione = inizio; posizione < fine;) {
        const char* a_capo = static_cast<const char*>(std::memchr(posizione, '\n', static_cast<size_t>(fine - posizione)));
        const char* fineRiga = a_capo ? a_capo : fine;
        const char* seguente = a_capo ? a_capo + 1 : fine;
        // A CR is dropped only before an LF. A last line without an LF is kept whole, and a final
        // LF adds no empty line. With 300-byte records ending in CR LF, the first call gets letti
        // 302.
        if (a_capo && fineRiga > posizione && fineRiga[-1] == '\r') --fineRiga;
        const QByteArrayView sLinea(posizione, fineRiga - posizione);
        posizione = seguente;
        // An empty line between records also has the wrong length and ends the reading here.
        if (sLinea.size() != m_lunghezzaRecord) return Lettura::LunghezzaErrata;
        if (!riga(sLinea, posizione - inizio, totale)) return Lettura::Interrotta;
    }
    return Lettura::Completa;
}

QString CorniceCarico::Campo(QByteArrayView sLinea, int posizione, int larghezza)
{
    // Position 1 with width 3 cuts bytes 0 to 2.
    return Windows1252::decodifica(sLinea.sliced(posizione - 1, larghezza));
}

QString CorniceCarico::ScriviNote(const std::vector<Scarto>& scarti, const QString& etichetta, const QString& cartella)
{
    const QString percorso = cartella + QStringLiteral("/Domande_Scartate.txt");
    // Trappola reports whether the body finished. A write failure removes the partial file and is
    // rethrown for Trappola to log, and the file is shown only after it has been closed.
    const bool scritto = Trappola(m_contesto, etichetta, [&] {
        try {
            FileTracciati note(percorso);
            const QString separatore = QStringLiteral(" - ");
            for (const Scarto& scarto : scarti) {
                // Four fields padded to 11, 2, 15 and 70 characters, joined by " - ". The invoice
                // number is trimmed first.
                const QString riga = CampoNote(scarto.sDomanda, 11) + separatore + CampoNote(scarto.sProgressivo, 2) +
                                     separatore + CampoNote(scarto.sFattura.trimmed(), 15) + separatore +
                                     CampoNote(scarto.sMSG, 70);
                note.scrivi(riga.toLatin1());
                note.scrivi(QByteArray());
            }
            note.chiudi();
        } catch (...) {
            QFile::remove(percorso);
            throw;
        }
        m_contesto.servizi.visualizzatore.mostraFile(percorso);
    });
    return scritto ? percorso : QString();
}
