#pragma once

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "cli/ServiziRigaDiComando.h"
#include "data/SchemaDatabase.h"

#include <QTemporaryDir>

// A fresh program database opened as dbDati, the services of the command line and a destination
// folder: what an export benchmark runs on.
struct AmbienteScarico {
    AmbienteScarico()
    {
        const QString file = cartella.filePath(md_Globali::NOME_DB);
        SchemaDatabase::creaDatabase(file, md_Globali::PASSWORD_DB);
        stato.dbDati = Database::apri(file, md_Globali::PASSWORD_DB);
    }

    QTemporaryDir cartella;
    QTemporaryDir destinazione;
    ServiziRigaDiComando servizi;
    StatoCondiviso stato;
    Contesto contesto{stato, servizi.servizi()};
};
