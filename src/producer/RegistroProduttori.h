#pragma once

#include "exchange/CaricoProduttori.h"

// The producer import stores its rows through the entry windows' storing operations. A new
// application is written neither printed nor exported, so the flag resets that follow each
// certificate and producer entered by hand change nothing here and are left out.
class RegistroProduttori : public CaricoProduttori::Registro {
public:
    qint32 registraDomanda(Database& db, const RecordDomandaProduttore& domanda) override;
    qint32 registraUtf(Database& db, const RecordUtf& utf) override;
    void registraProduttore(Database& db, const RecordProduttore& produttore, const RecordColore& colore,
                            qint32 idUtf) override;
};
