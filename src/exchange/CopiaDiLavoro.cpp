/*
 * Creates a uniquely named empty file next to `base` that outlives the QTemporaryFile, and deletes
 * it on destruction unless tieni() was called.
 */
#include "exchange/CopiaDiLavoro.h"

#include "data/Errore.h"

#include <QFile>
#include <QTemporaryFile>

CopiaDiLavoro::CopiaDiLavoro(const QString& base)
{
    QTemporaryFile file(base + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) throw Errore(NumeriErrore::ErroreAccessoPercorso, file.errorString() + QStringLiteral(": ") + base);
    m_percorso = file.fileName();
}

CopiaDiLavoro::~CopiaDiLavoro()
{
    if (!m_tenuta) QFile::remove(m_percorso);
}
