/*
 * Wires a producer supply-file import into the shared load window: the base class gets the supply
 * type and record length, and the importer reports progress and busy state to the window's
 * displays.
 */
#include "producer/FrmProduttore_carico.h"

#include "core/Costanti.h"

#include <QPushButton>

// m_registro is declared before m_carico, so it is already built when handed to the importer.
FrmProduttore_carico::FrmProduttore_carico(Contesto& contesto, QWidget* parent)
    : FinestraCarico(contesto, QStringLiteral("FrmProduttore_carico"), md_Globali::TIPO_FORNITURA_CONFERIMENTI,
                     md_Globali::LUNGHEZZA_RECORD_CONFERIMENTI.toInt(), parent),
      m_carico(contesto, m_registro)
{
    Cmddati(0)->setText(QStringLiteral("Selezione"));
    Cmddati(1)->setText(QStringLiteral("Esci"));
    m_carico.avanzamento = [this](qint64 record, qint64 letti, qint64 totale) { mostraAvanzamento(record, letti, totale); };
    m_carico.lavoro = [this](bool inCorso) { mostraLavoro(inCorso); };
}

void FrmProduttore_carico::Carica(const QString& file)
{
    // The outcome stays readable through esito() after the run.
    m_esito = Esegui(m_carico, file);
}
