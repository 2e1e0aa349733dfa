/*
 * Implements Archiviatore's ZIP backup and restore with libzip. Add compresses the single file
 * named by FilesToProcess into a ZIP built in a temporary folder. It then copies that ZIP to
 * ZipFileName, or, in MultidiskMode, has scriviVolumi split it into numbered volumes when it does
 * not fit one diskette. Extract opens ZipFileName directly or, when the file starts with the
 * volume mark, first has leggiVolumi join the volumes into a temporary ZIP; estrai and estraiVoce
 * then write the matching entries. Every file is written through QSaveFile, so a failed write
 * leaves any earlier file in place.
 */
#include "data/Archiviatore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// These eight bytes open every volume; with the 4-byte number, the last-volume byte and 3 zero
// bytes they make the 16 bytes of LunghezzaIntestazione.
const QByteArray MarcaVolume("TMVVOL1\n");
constexpr qsizetype LunghezzaIntestazione = 16;
// Room kept free on each diskette for the file system's own needs.
constexpr qint64 MargineVolume = 4096;

// zip_discard frees an archive without writing it, so an early return frees the handle without
// saving; a finished archive is written by zip_close instead.
struct ChiudiZip {
    void operator()(zip_t* archivio) const { zip_discard(archivio); }
};
using Zip = std::unique_ptr<zip_t, ChiudiZip>;

// Example: "dati.zip" checked against ".ZIP;.LZH;" matches, since items are trimmed and compared
// regardless of case.
bool memorizzatoSenzaCompressione(const QString& nomeFile, const QString& estensioni)
{
    const QString estensione = QStringLiteral(".") + QFileInfo(nomeFile).suffix();
    // A name without an extension gives just ".", which must not match a stray list item.
    if (estensione.size() < 2) return false;
    const QStringList elenco = estensioni.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& e : elenco) {
        if (e.trimmed().compare(estensione, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The number is written most significant byte first, so volume 2 becomes the bytes 0, 0, 0, 2.
QByteArray intestazione(quint32 volume, bool ultimo)
{
    QByteArray testa = MarcaVolume;
    for (int spostamento : {24, 16, 8, 0}) testa.append(static_cast<char>((volume >> spostamento) & 0xff));
    testa.append(ultimo ? '\1' : '\0');
    testa.append(3, '\0');
    return testa;
}

struct Volume {
    quint32 numero = 0;
    bool ultimo = false;
    QByteArray dati;
};

// Returns false for a file that is too short, lacks the mark, or is numbered 0, since numbering
// starts at 1; the bytes after the header are kept as the slice.
bool leggiVolume(const QByteArray& contenuto, Volume& volume)
{
    if (contenuto.size() < LunghezzaIntestazione || !contenuto.startsWith(MarcaVolume)) return false;
    volume.numero = 0;
    for (int i = 8; i < 12; ++i) volume.numero = (volume.numero << 8) | static_cast<quint8>(contenuto.at(i));
    volume.ultimo = contenuto.at(12) != '\0';
    volume.dati = contenuto.mid(LunghezzaIntestazione);
    return volume.numero > 0;
}

constexpr qint64 Blocco = 64 * 1024;

bool leggiFile(const QString& percorso, QByteArray& contenuto)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return false;
    contenuto = file.readAll();
    return true;
}

// The first bytes of a file, enough to tell a volume from a plain archive.
QByteArray inizioFile(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.read(LunghezzaIntestazione) : QByteArray();
}

// Copies `quanti` bytes (all, when negative) a block at a time.
bool copiaBlocchi(QIODevice& da, QIODevice& a, qint64 quanti = -1)
{
    while (quanti != 0) {
        const QByteArray dati = da.read(quanti < 0 ? Blocco : std::min(quanti, Blocco));
        // An empty read ends an unbounded copy successfully only at the source's end; for a
        // bounded copy it means the source ran short, which is a failure.
        if (dati.isEmpty()) return quanti < 0 && da.atEnd();
        if (a.write(dati) != dati.size()) return false;
        if (quanti > 0) quanti -= dati.size();
    }
    return true;
}

// Writes `testa` followed by `quanti` bytes of `da` into `percorso`, replacing it only when all is written.
bool scriviFile(const QString& percorso, const QByteArray& testa, QIODevice& da, qint64 quanti = -1)
{
    // QSaveFile renames its temporary file over `percorso` only on commit, so any earlier return
    // discards the partial write.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(testa) != testa.size() || !copiaBlocchi(da, file, quanti)) return false;
    return file.commit();
}

}  // namespace

// With no callback the diskette cannot be changed, so the request counts as refused; otherwise it
// succeeds unless the callback called Interrompi.
bool Archiviatore::chiediDisco(int numero)
{
    if (!richiestaDisco) return false;
    richiestaDisco(numero);
    return !m_interrotto;
}

void Archiviatore::impostaPerArchivi(int operazione, const QString& primo, const QString& secondo, bool suDischetto)
{
    Overwrite = 2;
    // Example: for the archive "copia.bak" the list becomes ".ZIP;.LZH;.ARC;.ARJ;.ZOO;.bak;", so a
    // file already in the backup's format is not compressed again.
    StoredExtensions = QStringLiteral(".ZIP;.LZH;.ARC;.ARJ;.ZOO;") + secondo.right(4) + QStringLiteral(";");
    UsePaths = false;
    MultidiskMode = suDischetto;
    if (operazione == 0) {
        FilesToProcess = primo;
        ZipFileName = secondo;
    } else {
        ZipFileName = primo;
        FilesToProcess = QStringLiteral("*.*");
    }
}

QString Archiviatore::modelloLavoro() const
{
    const QString cartella = CartellaLavoro.isEmpty() ? QDir::tempPath() : CartellaLavoro;
    // QTemporaryDir replaces the XXXXXX with random characters to make a unique folder name.
    return QDir(cartella).filePath(QStringLiteral("archivio-XXXXXX"));
}

int Archiviatore::Add(const QString&)
{
    m_interrotto = false;
    const QFileInfo origine(FilesToProcess);
    if (!origine.isFile()) return FileNonTrovato;

    // The temporary folder and its archive are removed when `lavoro` goes out of scope, on every
    // return.
    QTemporaryDir lavoro(modelloLavoro());
    if (!lavoro.isValid()) return ErroreScrittura;
    const QString temporaneo = lavoro.filePath(QStringLiteral("archivio.zip"));
    int errore = 0;
    Zip archivio(zip_open(QFile::encodeName(temporaneo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore));
    if (!archivio) return ErroreScrittura;
    zip_source_t* sorgente = zip_source_file(archivio.get(), QFile::encodeName(origine.absoluteFilePath()).constData(), 0, -1);
    if (!sorgente) return FileNonTrovato;
    const QString nomeVoce = UsePaths ? QDir::fromNativeSeparators(FilesToProcess) : origine.fileName();
    const zip_int64_t indice = zip_file_add(archivio.get(), nomeVoce.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
    // A source passes to the archive only when zip_file_add succeeds; on failure it must still be
    // freed here.
    if (indice < 0) {
        zip_source_free(sorgente);
        return ErroreScrittura;
    }
    const zip_int32_t metodo = memorizzatoSenzaCompressione(nomeVoce, StoredExtensions) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    zip_set_file_compression(archivio.get(), static_cast<zip_uint64_t>(indice), metodo, 9);
    // zip_close writes the archive and frees the handle on success; release() then keeps the
    // deleter from discarding a handle that is gone.
    if (zip_close(archivio.get()) != 0) return ErroreScrittura;
    archivio.release();

    if (MultidiskMode) return scriviVolumi(temporaneo);
    QFile dati(temporaneo);
    if (!dati.open(QIODevice::ReadOnly)) return ErroreScrittura;
    return scriviFile(ZipFileName, {}, dati) ? Riuscito : ErroreScrittura;
}

// Example: a 3,000,000-byte archive with 1,457,664 bytes free is not written whole, because
// 3,004,096 exceeds the space. Volume 1 then takes 1,457,664 − 4096 − 16 = 1,453,552 bytes, and
// the loop asks for diskette 2 and measures its space again.
int Archiviatore::scriviVolumi(const QString& temporaneo)
{
    QFile archivio(temporaneo);
    if (!archivio.open(QIODevice::ReadOnly)) return ErroreScrittura;
    for (quint32 volume = 1;; ++volume) {
        // With no free-space callback the space counts as unlimited, so the archive is written
        // whole on the first pass.
        const qint64 libero = spazioLibero ? spazioLibero() : std::numeric_limits<qint64>::max();
        // Only the first diskette may hold a plain, unsplit archive; later passes always write
        // volumes.
        if (volume == 1 && archivio.size() + MargineVolume <= libero) {
            return scriviFile(ZipFileName, {}, archivio) ? Riuscito : ErroreScrittura;
        }
        const qint64 capienza = libero - MargineVolume - LunghezzaIntestazione;
        if (capienza <= 0) return SpazioInsufficiente;
        const qint64 fetta = std::min(capienza, archivio.size() - archivio.pos());
        // The slice that reaches the archive's end marks its volume as the last.
        const bool ultimo = archivio.pos() + fetta >= archivio.size();
        QFile::remove(ZipFileName);
        // The copy continues from the archive's current position, so each volume takes the slice
        // that follows the previous one.
        if (!scriviFile(ZipFileName, intestazione(volume, ultimo), archivio, fetta)) return ErroreScrittura;
        if (ultimo) return Riuscito;
        if (!chiediDisco(static_cast<int>(volume + 1))) return Interrotto;
    }
}

// Example with three volumes and volume 1 in the drive: since the last volume is unknown, diskette
// 0 is asked for until volume 3 arrives. Then 2, the first missing number, is asked for, and the
// loop ends once 1 to 3 are held. The map accepts volumes in any order.
int Archiviatore::leggiVolumi(const QString& unito)
{
    std::map<quint32, QByteArray> volumi;
    quint32 totale = 0;
    QByteArray contenuto;
    Volume volume;
    // An unreadable or unmarked first file counts as a damaged archive, before any diskette is
    // asked for.
    if (!leggiFile(ZipFileName, contenuto) || !leggiVolume(contenuto, volume)) return ArchivioDanneggiato;
    while (true) {
        if (volume.numero > 0 && (totale == 0 || volume.numero <= totale)) {
            volumi[volume.numero] = volume.dati;
            if (volume.ultimo) totale = volume.numero;
        }
        quint32 mancante = 1;
        while (volumi.count(mancante)) ++mancante;
        if (totale != 0 && mancante > totale) break;
        // Without the last diskette the size of the set is unknown: it is asked for first.
        const int richiesto = totale == 0 ? 0 : static_cast<int>(mancante);
        if (!chiediDisco(richiesto)) return Interrotto;
        volume = Volume{};
        if (leggiFile(ZipFileName, contenuto)) leggiVolume(contenuto, volume);
        // A diskette that does not hold what was asked for is dropped, and the same request is
        // made on the next pass.
        if (richiesto == 0 && !volume.ultimo) volume = Volume{};
        if (richiesto != 0 && volume.numero != mancante) volume = Volume{};
    }
    QSaveFile file(unito);
    if (!file.open(QIODevice::WriteOnly)) return ErroreScrittura;
    // std::map iterates in key order, so the slices are joined as volumes 1, 2, 3 whatever order
    // they arrived in.
    for (const auto& [numero, dati] : volumi) {
        if (file.write(dati) != dati.size()) return ErroreScrittura;
    }
    return file.commit() ? Riuscito : ErroreScrittura;
}

int Archiviatore::Extract(const QString&)
{
    m_interrotto = false;
    if (!QFileInfo(ZipFileName).isFile()) return FileNonTrovato;
    // A file without the volume mark is a plain ZIP even in MultidiskMode, since an archive that
    // fits one diskette is written whole.
    if (!MultidiskMode || !inizioFile(ZipFileName).startsWith(MarcaVolume)) return estrai(ZipFileName);
    QTemporaryDir lavoro(modelloLavoro());
    if (!lavoro.isValid()) return ErroreScrittura;
    const QString unito = lavoro.filePath(QStringLiteral("archivio.zip"));
    const int esito = leggiVolumi(unito);
    return esito == Riuscito ? estrai(unito) : esito;
}

int Archiviatore::estrai(const QString& file)
{
    int errore = 0;
    Zip zip(zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore));
    if (!zip) return ArchivioDanneggiato;
    // The wildcard is matched, regardless of case, against the entry's file name only; an empty
    // pattern takes every entry.
    const QRegularExpression modello(QRegularExpression::wildcardToRegularExpression(
                                         FilesToProcess.isEmpty() ? QStringLiteral("*") : FilesToProcess),
                                     QRegularExpression::CaseInsensitiveOption);
    const QString cartella = QDir::cleanPath(QDir(ExtractDirectory).absolutePath());
    // `scritti` is shared by all entries, so LimiteEstrazione bounds their sum.
    qint64 scritti = 0;
    const zip_int64_t voci = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < voci; ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0));
        if (nome.endsWith(QLatin1Char('/'))) continue;
        const QString nomeFile = UsePaths ? nome : nome.section(QLatin1Char('/'), -1);
        if (!modello.match(QFileInfo(nomeFile).fileName()).hasMatch()) continue;
        // Example: with UsePaths an entry named "../x" cleans to a path beside the folder, which
        // fails the prefix test below.
        const QString destinazione = QDir::cleanPath(cartella + u'/' + nomeFile);
        // A member never lands outside the extraction folder.
        if (!destinazione.startsWith(cartella + u'/')) return ArchivioDanneggiato;
        // An existing file is replaced only when Overwrite is 2; otherwise that entry is skipped
        // and extraction goes on.
        if (QFileInfo::exists(destinazione) && Overwrite != 2) continue;
        if (UsePaths) QDir().mkpath(QFileInfo(destinazione).absolutePath());
        const int esito = estraiVoce(zip.get(), static_cast<quint64>(i), destinazione, scritti);
        if (esito != Riuscito) return esito;
    }
    return Riuscito;
}

// Streams one entry in 64 KB blocks. The declared size is checked against the remaining limit
// before anything is opened, and the real count is checked against it on each block and at the
// end. A short or overlong entry counts as damaged, and its partial file is never committed.
int Archiviatore::estraiVoce(zip_t* archivio, quint64 indice, const QString& destinazione, qint64& scritti)
{
    zip_stat_t informazioni;
    if (zip_stat_index(archivio, indice, 0, &informazioni) != 0 || !(informazioni.valid & ZIP_STAT_SIZE)) {
        return ArchivioDanneggiato;
    }
    if (informazioni.size > static_cast<zip_uint64_t>(LimiteEstrazione - scritti)) return TroppoGrande;
    // zip_fclose closes the entry on every return.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> voce(zip_fopen_index(archivio, indice, 0), zip_fclose);
    if (!voce) return ArchivioDanneggiato;
    QSaveFile file(destinazione);
    if (!file.open(QIODevice::WriteOnly)) return ErroreScrittura;
    QByteArray blocco(Blocco, Qt::Uninitialized);
    zip_uint64_t letti = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(voce.get(), blocco.data(), static_cast<zip_uint64_t>(blocco.size()));
        if (n < 0) return ArchivioDanneggiato;
        if (n == 0) break;
        letti += static_cast<zip_uint64_t>(n);
        scritti += n;
        // A member that holds more than it declares is cut here, before it fills the disk.
        if (scritti > LimiteEstrazione) return TroppoGrande;
        if (letti > informazioni.size) return ArchivioDanneggiato;
        if (file.write(blocco.constData(), n) != n) return ErroreScrittura;
    }
    if (letti != informazioni.size) return ArchivioDanneggiato;
    return file.commit() ? Riuscito : ErroreScrittura;
}
