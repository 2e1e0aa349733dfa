#pragma once

#include "rules/FiltriTasti.h"
#include "rules/NumeroDomanda.h"

#include <QWidget>

#include <array>
#include <vector>

class CampoTesto;
class QPushButton;
struct Contesto;

// A window that gives a record a new number: field 1 the current number (locked), field 2 the new
// one, buttons 0 "Salva", 1 "Esci", 2 "Help"; F1 is "Help". Every button runs in one trap.
class FinestraCambioNumero : public QWidget {
    Q_OBJECT

public:
    CampoTesto* TxtDati(int indice) const { return m_txtDati.at(static_cast<size_t>(indice - 1)); }
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }

protected:
    struct Campo {
        const char* etichetta;
        const char* tag;
        const char* suggerimento;
        int lunghezza;
        std::vector<Md_FunzioniGenerali::FiltroTasto> filtri;
    };
    struct Aspetto {
        const char* nome;
        const char* titolo;
        const char* cornice;
        const char* etichettaTrappola;
    };
    FinestraCambioNumero(Contesto& contesto, const Aspetto& aspetto, const std::array<Campo, 2>& campi,
                         const QString& numeroAttuale, QWidget* parent);

    // Both fields filled with "0" on the left to `larghezza` when the user leaves them.
    void riempiInUscita(int larghezza);
    // Says how the change ended, under sTitolo; after a change made the window closes.
    void Concludi(NumeroDomanda::EsitoCambio esito, const QString& numeroMancante, const QString& numeroEsistente);
    // The same with the words of an application number.
    void ConcludiCambioDomanda(NumeroDomanda::EsitoCambio esito);
    virtual void Salva() = 0;
    virtual void Aiuto() = 0;

    Contesto& m_contesto;

private:
    void CmdDATI_Click(int indice);

    QString m_etichettaTrappola;
    std::array<CampoTesto*, 2> m_txtDati{};
    std::array<QPushButton*, 3> m_cmddati{};
};
