#pragma once

#include <QString>

struct Contesto;

// The two printouts of the producer side: the summary of an application with all its certificates
// and producers, and the summary of one certificate. Each reports its outcome to the user itself.
namespace StampeProduttore {

// What the selection list gives a printout: how many rows are marked, and the current row.
struct RigaStampa {
    int righeSegnate = 0;
    QString DATA_CAMP;
    qint32 ID_DOMANDA_PRODUTTORE = 0;
    QString DOMANDA;
    QString NUMERO_CERTIFICATO_UTF;
    // The window's caption: title of its messages and of the preview.
    QString didascalia;
};

// The views the report files read, made again with the rows of the printout; the numbers are
// quoted as SQL texts. False after a logged failure.
bool rsCreaQueryStampaProduttore(Contesto& contesto, const QString& sCriterio, qint32 idDomanda);
bool rsCreaQueryStampaUTF(Contesto& contesto, const QString& sNumUTF, const QString& sNumDoma);

// Prints the application of the row and marks it printed. True when the mark was written: the
// window then searches again, so that its list shows it.
bool StampaDomandaProduttore(Contesto& contesto, const RigaStampa& riga);
// Prints the certificate of the row; writes nothing. True when the engine ran the report.
bool StampaUTF(Contesto& contesto, const RigaStampa& riga);

}  // namespace StampeProduttore
