/*
 * Connects the producer import to the same storing operations the entry windows use, returning
 * each new row's identifier so later rows can refer to it.
 */
#include "producer/RegistroProduttori.h"

#include "core/StatoCondiviso.h"
#include "data/Database.h"
#include "producer/DomandaProduttore.h"
#include "producer/Produttore.h"
#include "producer/Utf.h"

qint32 RegistroProduttori::registraDomanda(Database& db, const RecordDomandaProduttore& domanda)
{
    // The id is read from the database right after Registra, since the call itself returns nothing
    // used here.
    DomandaProduttore::Registra(db, DomandaProduttore::Inserimento, domanda, 0);
    return static_cast<qint32>(db.ultimoIdInserito());
}

qint32 RegistroProduttori::registraUtf(Database& db, const RecordUtf& utf)
{
    Utf::Registra(db, Utf::Inserimento, utf, utf.ID_DOMANDA, 0);
    return static_cast<qint32>(db.ultimoIdInserito());
}

void RegistroProduttori::registraProduttore(Database& db, const RecordProduttore& p, const RecordColore& colore,
                                            qint32 idUtf)
{
    // The new producer's id is not needed by the import and is dropped.
    Produttore::Inserisci(db, p, colore.ID_COLORE, idUtf);
}
