/*
 * Loads an invoice supply file. The CaricoFatture loader reports its progress and busy state back
 * to this window through two callbacks.
 */
#include "distiller/frmCarico.h"

#include "core/Costanti.h"

frmCarico::frmCarico(Contesto& contesto, QWidget* parent)
    : FinestraCarico(contesto, QStringLiteral("frmCarico"), md_Globali::TIPO_FORNITURA_FATTURE,
                     md_Globali::LUNGHEZZA_RECORD_FATTURE.toInt(), parent),
      m_carico(contesto)
{
    m_carico.avanzamento = [this](qint64 record, qint64 letti, qint64 totale) { mostraAvanzamento(record, letti, totale); };
    m_carico.lavoro = [this](bool inCorso) { mostraLavoro(inCorso); };
}

void frmCarico::Carica(const QString& file)
{
    // The result stays readable through esito(). Until a load runs it is NonRiuscita.
    m_esito = Esegui(m_carico, file);
}
