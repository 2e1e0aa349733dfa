/*
 * Records and shows failures. Trappola runs a routine and sends any Errore, allocation failure or
 * other standard exception to ScriviLogErrore with its own number. ScriviLogErrore inserts a
 * LOGERR row and then shows the failure. If the row cannot be written, it shows the
 * blocking-failure box and ends the program instead. The Testo functions only build the box texts.
 */
#include "core/LogErrori.h"

#include "core/Contesto.h"

#include <new>

namespace {
constexpr qint32 NumeroMemoriaEsaurita = 7;
constexpr qint32 NumeroErroreInterno = 51;
}  // namespace

QString LogErrori::FormattaNumeroErrore(qint32 numero)
{
    // The number is widened to 64 bits so that negating the lowest qint32 cannot overflow. For
    // example, -42 gives "-00042" and 123456 stays "123456".
    const qint64 valore = numero;
    const QString cifre = QString::number(valore < 0 ? -valore : valore).rightJustified(5, QLatin1Char('0'));
    return valore < 0 ? QStringLiteral("-") + cifre : cifre;
}

QString LogErrori::TestoGestioneErrori(qint32 numero, const QString& descrizione, const QString& eseguibile,
                                       const QString& etichetta)
{
    const QString aCapo = QStringLiteral("\n\r\n");
    // The same label fills both the form line and the function line.
    return QStringLiteral("Errore numero\t: ") + QString::number(numero) + aCapo +
           QStringLiteral("Descrizione    \t: ") + descrizione + aCapo + QStringLiteral("Nome Eseguibile\t: ") +
           eseguibile + aCapo + QStringLiteral("Nome Form\t: ") + etichetta + aCapo +
           QStringLiteral("Nome Funzione \t: ") + etichetta;
}

QString LogErrori::TestoAnomaliaBloccante(qint32 numero, const QString& descrizione, const QString& etichetta)
{
    const QString aCapo = QStringLiteral("\r\r");
    return QStringLiteral("SI E' VERIFICATA UNA ANOMALIA BLOCCANTE:") + aCapo + QStringLiteral("ERRORE NUMERO - ") +
           QString::number(numero) + aCapo + QStringLiteral("DESCRIZIONE - ") + descrizione + aCapo +
           QStringLiteral("SETTORE - ") + etichetta + aCapo +
           QStringLiteral("appuntarsi il tipo di errore e contattare il servizio tecnico.");
}

void ScriviLogErrore(Contesto& contesto, const QString& settore, const QString& etichetta, qint32 numero,
                     const QString& descrizione)
{
    ServizioApplicazione& applicazione = contesto.applicazione();
    const QDateTime adesso = applicazione.adesso();
    // The record is written first. Only a failed write leads to the blocking box and the end of
    // the program, with no second attempt.
    try {
        contesto.stato.sSQL = QStringLiteral(
            "INSERT INTO LOGERR  (SETTORE, DATA_APPL, ORA_APPL, DESC_APPL, CODI_ERRO, DESC_ERRO, FLAG_STAM) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'N')");
        contesto.db().esegui(contesto.stato.sSQL,
                             {settore, adesso.toString(QStringLiteral("dd/MM/yyyy")),
                              adesso.toString(QStringLiteral("HH:mm:ss")), etichetta,
                              LogErrori::FormattaNumeroErrore(numero), descrizione});
    } catch (const Errore&) {
        // This box has no wait cursor around it, and the function returns at once after asking the
        // program to end.
        contesto.messaggi().mostra({Icona::Critico, Pulsanti::Ok, 0, QStringLiteral("Consultare il servizio tecnico"),
                                    LogErrori::TestoAnomaliaBloccante(numero, descrizione, etichetta)});
        applicazione.termina(1);
        return;
    }
    // The failure is logged with FLAG_STAM 'N', the date and the time, before this informative box
    // is shown.
    applicazione.cursoreAttesa(true);
    contesto.messaggi().mostra(
        {Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
         LogErrori::TestoGestioneErrori(numero, descrizione, applicazione.nomeEseguibile(), etichetta)});
    applicazione.cursoreAttesa(false);
}

bool Trappola(Contesto& contesto, const QString& etichetta, const std::function<void()>& routine)
{
    return Trappola(contesto, QString(), etichetta, routine);
}

bool Trappola(Contesto& contesto, const QString& settore, const QString& etichetta, const std::function<void()>& routine)
{
    try {
        // The catch order matters. Errore is caught first, then bad_alloc before its base
        // std::exception, so each keeps its own number (7 or 51).
        routine();
        return true;
    } catch (const Errore& e) {
        ScriviLogErrore(contesto, settore, etichetta, e.numero(), e.descrizione());
    } catch (const std::bad_alloc&) {
        ScriviLogErrore(contesto, settore, etichetta, NumeroMemoriaEsaurita, QStringLiteral("Memoria esaurita"));
    } catch (const std::exception& e) {
        ScriviLogErrore(contesto, settore, etichetta, NumeroErroreInterno, QString::fromLocal8Bit(e.what()));
    }
    // Only the three caught kinds are logged here. Any other exception passes on to the caller.
    return false;
}
