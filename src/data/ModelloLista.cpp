/*
 * Holds one query's result for a list view. carica prepares and binds the statement, keeps it open
 * in m_query and reads a first batch; the view then calls canFetchMore and fetchMore for more
 * batches until the statement reaches its end and m_query is dropped. m_nomi keeps the column
 * names for lookups, while m_titoli starts as a copy of them and holds the captions the header
 * shows.
 */
#include "data/ModelloLista.h"

#include "rules/Numeri.h"

namespace {
// Rows per batch, on load and on each fetchMore: a result of 1300 rows comes in as 512, 512 and
// 276, and the third batch, meeting the end, drops the statement.
constexpr int RigheBlocco = 512;
}

ModelloLista::ModelloLista(QObject* parent) : QAbstractTableModel(parent) {}

void ModelloLista::carica(Database& db, const QString& sql, const QVariantList& valori)
{
    beginResetModel();
    m_righe.clear();
    m_query.reset();
    Istruzione query = db.prepara(sql);
    query.lega(valori);
    m_nomi.clear();
    for (int i = 0; i < query.numeroColonne(); ++i) m_nomi << query.nomeColonna(i);
    m_titoli = m_nomi;
    m_query.emplace(std::move(query));
    // A failing first batch still closes the reset before the error goes on, so the view is not
    // left inside an unfinished reset.
    try {
        m_righe = leggiBlocco(RigheBlocco);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModelloLista::svuota()
{
    beginResetModel();
    m_query.reset();
    m_righe.clear();
    m_nomi.clear();
    m_titoli.clear();
    endResetModel();
}

QVector<QVector<QVariant>> ModelloLista::leggiBlocco(int quante)
{
    QVector<QVector<QVariant>> righe;
    // Stops after `quante` rows or at the end of the result; at the end m_query is reset, which is
    // how canFetchMore learns that nothing is left.
    for (int letta = 0; m_query && letta < quante; ++letta) {
        if (!m_query->avanza()) {
            m_query.reset();
            break;
        }
        QVector<QVariant> riga;
        riga.reserve(m_nomi.size());
        for (int c = 0; c < m_nomi.size(); ++c) riga.append(m_query->valore(c));
        righe.append(std::move(riga));
    }
    return righe;
}

void ModelloLista::caricaTutto()
{
    while (canFetchMore(QModelIndex())) fetchMore(QModelIndex());
}

int ModelloLista::colonna(const QString& nome) const
{
    for (int i = 0; i < m_nomi.size(); ++i) {
        if (m_nomi.at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString ModelloLista::nomeColonna(int colonna) const
{
    return m_nomi.value(colonna);
}

void ModelloLista::impostaTitolo(const QString& nomeColonna, const QString& titolo)
{
    const int c = colonna(nomeColonna);
    // An unknown column name changes nothing.
    if (c < 0) return;
    m_titoli[c] = titolo;
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

QString ModelloLista::testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= m_righe.size() || colonna < 0 || colonna >= m_nomi.size()) return QString();
    const QVariant& v = m_righe.at(riga).at(colonna);
    return v.isNull() ? QString() : v.toString();
}

qint32 ModelloLista::intero(int riga, const QString& nomeColonna) const
{
    // An out-of-range row or an unknown column reads as empty text, which gives 0.
    return static_cast<qint32>(Md_FunzioniGenerali::Val(testo(riga, nomeColonna)).troncato().toDouble());
}

QString ModelloLista::testo(int riga, const QString& nomeColonna) const
{
    return testo(riga, colonna(nomeColonna));
}

int ModelloLista::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloLista::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_nomi.size());
}

QVariant ModelloLista::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return testo(index.row(), index.column());
}

QVariant ModelloLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_titoli.value(section);
    // Rows are numbered from 1.
    return section + 1;
}

bool ModelloLista::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_query.has_value();
}

void ModelloLista::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    const int prima = static_cast<int>(m_righe.size());
    const QVector<QVector<QVariant>> nuove = leggiBlocco(RigheBlocco);
    if (nuove.isEmpty()) return;
    // Rows prima to prima + n - 1 are announced: with 512 rows held and 276 new ones, rows 512 to
    // 787.
    beginInsertRows(QModelIndex(), prima, prima + static_cast<int>(nuove.size()) - 1);
    m_righe.append(nuove);
    endInsertRows();
}
