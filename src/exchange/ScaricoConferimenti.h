#pragma once

#include "exchange/CorniceScarico.h"

#include <QByteArray>
#include <QString>

struct Contesto;
class FileTracciati;
class Database;
class Istruzione;

// The producer supply file of the current application (DomandaProduttoreCorrente): a header, for
// each certificate one record followed by one per producer tied to it, a trailer with the totals;
// 300 Windows-1252 bytes a record.
class ScaricoConferimenti {
public:
    static const QString Etichetta;
    // What is wrong when a certificate does not square with its producers, and the question
    // asked then for the first certificate.
    static const QString TestoQuadratura;
    static const QString DomandaQuadratura;

    explicit ScaricoConferimenti(Contesto& contesto);

    // The first certificate against the sums of its producers, both at four decimals; sets
    // UtfCorrente.QUADRATURA ("0" squared, "1" not) and, when it does not square, asks whether to
    // go on. True when the export may go on.
    bool ctrl_Quadratura(qint32 iD_UTF);
    // The check alone: the producers' hectolitre-degrees and wine actually distilled against the
    // certificate's, at four decimals.
    static bool Quadra(Database& db, qint32 iD_UTF);

    QByteArray TRACCIATO_0() const;
    // The current row of QueryCertificati; keeps the application number and the record.
    QByteArray TRACCIATO_1(const Istruzione& rsGen);
    // The current row of QueryProduttori, under the last certificate record.
    QByteArray TRACCIATO_2(const Istruzione& rsGen) const;
    // The counts and the totals of the application's producers; sets lConta back to 0.
    QByteArray TRACCIATO_9();

    // The application with its certificates (one row without certificate when it has none); ?1 is
    // the application's id.
    static QString QueryCertificati();
    // The producers tied to the certificate ?1.
    static QString QueryProduttori();
    // The wine actually distilled (column 0) and the hectolitre-degrees (1) summed over the producers
    // tied to the certificate ?1; both NULL when it has none.
    static QString QuerySommeProduttori();

    // The folder chooser, "" when the user gave up.
    QString ScegliPercorso() { return m_cornice.ScegliPercorso(); }
    // The export towards a chosen folder.
    EsitoScarico Esegui(const QString& percorso);
    // The check of the first certificate, then the records into an open file; false when the
    // user would not go on, and nothing was written.
    bool ScriviRecord(FileTracciati& file);

    QString sValore;
    qint32 lConta = 0;
    qint32 lContaProd = 0;
    // The application number and the text of the last certificate record.
    QString sDomanda;
    QString sTracciato1;

private:
    Contesto& m_contesto;
    CorniceScarico m_cornice;
};
