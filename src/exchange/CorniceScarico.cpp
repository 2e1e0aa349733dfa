/*
 * Runs the common part of an export. It chooses the folder, takes the next export number from
 * PROG_DSK and writes the records to a private working copy. It then checks a diskette drive,
 * stores the new number, copies the file under its final name and marks the application. Esegui
 * drives these steps inside Trappola, so a thrown error is logged and ends as Interrotto.
 */
#include "exchange/CorniceScarico.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "exchange/CopiaDiLavoro.h"
#include "exchange/Dischetto.h"
#include "exchange/FileTracciati.h"
#include "rules/Numeri.h"


CorniceScarico::CorniceScarico(Contesto& contesto, QString tipoFornitura, QString etichetta)
    : m_contesto(contesto), m_tipoFornitura(std::move(tipoFornitura)), m_etichetta(std::move(etichetta))
{
}

QString CorniceScarico::ScegliPercorso(Contesto& contesto, const QString& prompt)
{
    return contesto.servizi.cartelle.scegliCartella(prompt);
}

QString CorniceScarico::ScegliPercorso()
{
    return PercorsoScelto(ScegliPercorso(m_contesto, QStringLiteral("Selezionare il Percorso di scarico.")));
}

QString CorniceScarico::PercorsoScelto(const QString& scelta)
{
    if (scelta.trimmed().isEmpty()) return QString();
    // Only one trailing separator is removed: "C:/out/" gives "C:/out".
    if (scelta.endsWith(u'/') || scelta.endsWith(u'\\')) return scelta.chopped(1);
    return scelta;
}

QString CorniceScarico::FileTemporaneo() const
{
    return m_contesto.applicazione().cartellaProgramma() + QStringLiteral("/COPI1.666");
}

QString CorniceScarico::FileFinale(const QString& percorso, const QString& sValore) const
{
    return percorso + u'/' + md_Globali::PREFISSO_FILE + m_tipoFornitura + u'.' + sValore;
}

QString CorniceScarico::ProssimoNumero()
{
    // When PROG_DSK has no rows, MAX is null and raises an error. A maximum of 7 gives 8, which is
    // formatted with the pattern "000".
    Istruzione massimo = m_contesto.db().prepara(QStringLiteral("SELECT MAX(PROG) + 1 AS MASSIMO FROM PROG_DSK"));
    if (!massimo.avanza() || massimo.nullo(0)) {
        throw Errore(NumeriErrore::UsoNonValidoDiNull, QStringLiteral("Uso non valido di Null"));
    }
    return Md_FunzioniGenerali::Format(NumeroDecimale(NumeroDecimale::Valore(massimo.valore(0).toLongLong())),
                                       QStringLiteral("000"));
}

EsitoScarico CorniceScarico::Esegui(const QString& percorso,
                                    const std::function<bool(FileTracciati&, const QString&)>& scrivi,
                                    const std::function<int()>& aggiornaFlag)
{
    // Interrotto is the starting state, so a path that ends without setting another state reports
    // Interrotto.
    EsitoScarico esito{EsitoScarico::Stato::Interrotto, QString()};
    ServizioApplicazione& applicazione = m_contesto.applicazione();
    const bool completato = Trappola(m_contesto, m_etichetta, [&] {
        const QString sValore = ProssimoNumero();

        applicazione.cursoreAttesa(true);
        CopiaDiLavoro copia(FileTemporaneo());
        {
            // The temporary writer is closed at the end of this block, before the drive is
            // checked. When `scrivi` declines, `copia` removes the file as the lambda returns.
            FileTracciati temporaneo(copia.percorso());
            const bool scritto = scrivi(temporaneo, sValore);
            temporaneo.chiudi();
            if (!scritto) {
                esito.stato = EsitoScarico::Stato::Annullato;
                return;
            }
        }

        const QString unita = m_contesto.servizi.unita.unitaDelPercorso(percorso);
        if (!unita.isEmpty()) {
            bool terminato = false;
            // Chk_Disk is asked again until it succeeds. When the user ends the program, the
            // working copy is kept.
            while (!Dischetto::Chk_Disk(m_contesto, unita, terminato)) {
                if (terminato) {
                    copia.tieni();
                    esito.stato = EsitoScarico::Stato::ProgrammaTerminato;
                    return;
                }
            }
        }

        bool sErrore = false;
        const QString titolo = m_contesto.stato.sTitolo;
        // A zero-row update skips the copy, but aggiornaFlag still runs. Either failure leaves the
        // state at Interrotto.
        if (m_contesto.db().eseguiSenzaErrori(QStringLiteral("UPDATE PROG_DSK SET PROG = ?1"), {sValore.toLongLong()}) == 0) {
            m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, titolo,
                                          QStringLiteral("Flag di stampa non aggiornato , rifare la stampa.")});
            sErrore = true;
        }
        if (!sErrore) {
            const QString finale = FileFinale(percorso, sValore);
            m_contesto.servizi.unita.copiaFile(copia.percorso(), finale);
            esito.file = finale;
        }
        if (aggiornaFlag() == 0) {
            m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, titolo,
                                          QStringLiteral("Flag di scarico non aggiornato, lo scarico sarà terminato.")});
            sErrore = true;
        }
        if (!sErrore) esito.stato = EsitoScarico::Stato::Eseguito;
    });
    if (!completato) esito.stato = EsitoScarico::Stato::Interrotto;
    // The wait cursor is left on while the program is terminating.
    if (esito.stato != EsitoScarico::Stato::ProgrammaTerminato) applicazione.cursoreAttesa(false);
    return esito;
}
