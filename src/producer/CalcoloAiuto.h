#pragma once

#include "rules/NumeroDecimale.h"

#include <QString>

#include <functional>

// The producer's aid: hectolitre-degrees, the share of the certificate's products and the aid in
// euro, computed on the texts of the producer window's boxes. No window here: the window, the
// command line and the tests drive it alike.

// The boxes the calculation reads and fills, by their index in the producer window.
struct CaselleAiuto {
    QString vino;           // 13 wine actually distilled
    QString titolo;         // 16 alcoholic strength invoiced
    QString ettogradi;      // 17
    QString qtaGrezzo;      // 18
    QString qtaNeutro;      // 19
    QString qtaAcquavite;   // 20
    QString aiutoGrezzo;    // 21
    QString aiutoNeutro;    // 22
    QString aiutoAcquavite; // 23
    QString detraibile;     // 24
    QString totale;         // 25

    QString& casella(int indice);
    const QString& casella(int indice) const { return const_cast<CaselleAiuto*>(this)->casella(indice); }
};

// The certificate's totals the producer's share is taken from.
struct TotaliCertificato {
    QString ettogradi, grezzo, neutro, acquavite;
};

// Unit aid in euro per percent by volume and hectolitre, by product.
struct TariffeAiuto {
    NumeroDecimale grezzo, neutro, acquavite;
};

namespace CalcoloAiuto {
// The box names used in the window's tooltips and in the messages (13, 16 and 17 to 25).
QString NomeCasella(int indice);

// Article "29" has rates of its own; any other article, or none, the general rate.
TariffeAiuto TariffePerArticolo(const QString& articolo);

// The size check proper: a text without comma is too big when longer than `limite`, one with a
// comma when its first comma stands after position `limite` (counting from 1).
bool EntroLimite(const QString& testo, int limite);

// The normalisation of box 10 to 26 before saving.
QString formattaAutomatico(int indice, const QString& testo);

// Empty, blank or of value 0.
bool VuotoOZero(const QString& testo);

inline const QString TROPPO_GRANDE = QStringLiteral("La quantità ottenuta di calcolo è troppo grande");
inline const QString CERTIFICATO_SENZA_ETTOGRADI = QStringLiteral(
    "Il certificato UTF non riporta il totale degli ettogradi del vino lavorato: "
    "impossibile effettuare i calcoli automatici.");

// What the calculation button did.
enum class Esito {
    Calcolato,
    VinoMancante,          // box 13 empty or zero
    TitoloMancante,        // box 16 empty or zero
    CertificatoSenzaEttogradi,
    Fermato                // a size check stopped the calculation
};

// The message the window shows for what the button did; empty when it calculated.
QString MessaggioEsito(Esito esito);

class Calcolo {
public:
    // Told of every size check made, passed or not: the window shows the message and enables or
    // disables "Salva" by it.
    using EsitoControllo = std::function<void(bool passato)>;

    Calcolo(QString articolo, TotaliCertificato totali, EsitoControllo esitoControllo);

    // The button "Calcolo automatico Q.ta' ottenute e aiuti".
    Esito Pulsante(CaselleAiuto& caselle);

    // Fills the boxes; false when a size check stopped it (the box concerned is emptied).
    bool calcoliAutomatici(CaselleAiuto& caselle, bool bSostituzione);
    // The total aid from the unrounded aids of the products whose aid box is filled, less the
    // deduction; "0,00" when it is too big. Empty aid and deduction boxes become "0,00".
    QString fun_Totale(CaselleAiuto& caselle);
    // The differences between the boxes and the calculation, or the figures that cannot be
    // calculated ("OVERFLOW - ..."); empty when the boxes agree, the total box then rewritten.
    QString CTRL_calcoliAutomatici(CaselleAiuto& caselle);
    bool CtrlQuantita(const QString& txt, int lQuato);

    bool certificatoCalcolabile() const;

private:
    enum class Prodotto { Grezzo, Neutro, Acquavite };
    struct Quota {
        NumeroDecimale quantita;
        NumeroDecimale aiuto;       // unrounded
        QString testoAiuto;         // at full precision
    };

    Quota quota(Prodotto prodotto, const NumeroDecimale& ettogradi) const;
    NumeroDecimale totaleProdotto(Prodotto prodotto) const;
    NumeroDecimale tariffa(Prodotto prodotto) const;

    TariffeAiuto m_tariffe;
    TotaliCertificato m_totali;
    EsitoControllo m_esitoControllo;
};
}  // namespace CalcoloAiuto
