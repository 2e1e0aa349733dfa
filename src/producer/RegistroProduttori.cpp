#include "producer/RegistroProduttori.h"

#include "data/Database.h"
#include "producer/DomandaProduttore.h"
#include "producer/Utf.h"

qint32 RegistroProduttori::registraDomanda(Database& db, const RecordDomandaProduttore& domanda)
{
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
    db.esegui(QStringLiteral("INSERT INTO PRODUTTORI (ID_COLORE, CODI_FISC, DENOMINAZIONE, "
                             "CODICE_CONTRATTO_DISTILLAZIONE, ETTOGRADI, TITOLO_ALCOLOMETRICO_FATTURATO, "
                             "QTA_ALCOLE_GREZZO, QTA_ALCOLE_NEUTRO, QTA_ACQUAVITE, "
                             "QTA_VINO_EFFETIVAMENTE_DISTILLATA, AIUTO_ALCOLE_GREZZO, AIUTO_ALCOLE_NEUTRO, "
                             "AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, TOTALE_AIUTO, APPROVAZIONE_ANTICIPATA, "
                             "PERC_APPROVAZIONE_ANTICIPATA, CAMPAGNA_PRESCELTA, QTA_MAX_DISTILLABILE, "
                             "QTA_VINO_DISTILLATA_AIUTO) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, "
                             "'', '', '')"),
              {colore.ID_COLORE, p.CODI_FISC, p.DENOMINAZIONE, p.CODICE_CONTRATTO_DISTILLAZIONE, p.ETTOGRADI,
               p.TITOLO_ALCOLOMETRICO_FATTURATO, p.QTA_ALCOLE_GREZZO, p.QTA_ALCOLE_NEUTRO, p.QTA_ACQUAVITE,
               p.QTA_VINO_EFFETIVAMENTE_DISTILLATA, p.AIUTO_ALCOLE_GREZZO, p.AIUTO_ALCOLE_NEUTRO, p.AIUTO_ACQUAVITE,
               p.IMPORTO_DETRAIBILE, p.TOTALE_AIUTO, p.APPROVAZIONE_ANTICIPATA, p.PERC_APPROVAZIONE_ANTICIPATA});
    db.esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"),
              {idUtf, db.ultimoIdInserito()});
}
