#pragma once

#include "widgets/GrigliaLista.h"

#include <QWidget>

#include <array>

class CampoTesto;
class QPushButton;
class QTabWidget;
struct Contesto;

// The certificates of the current application on the first tab, the producers of the chosen
// certificate on the second, with their figures and totals.
class FrmProduttore_SelezionaProd : public QWidget {
    Q_OBJECT

public:
    explicit FrmProduttore_SelezionaProd(Contesto& contesto, QWidget* parent = nullptr);

    QTabWidget* SSTabutf_prod() const { return m_tab; }
    // 0 the certificates, 1 the producers.
    const ListaGriglia& TDBG_SelProd(int indice) const { return m_liste.at(static_cast<size_t>(indice)); }
    // 1, 2, 20 the application; 4 to 16 the certificate, the producer and the totals.
    CampoTesto* TxtDati(int indice) const { return m_txtDati.at(static_cast<size_t>(indice)); }
    // 0 to 5 the first tab, 6 to 10 the second.
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }

private:
    void Form_Load();
    void caricaCertificati();
    // Reloads the producers of the certificate; the list then stands on its first row.
    void caricaProduttori();
    void SSTabutf_prod_Click(int tab);
    void SelRiga_SelFatture(int lista);
    void PassaCampi_SelProd(int sTabIndice);
    // The detail panel from the producer list's current row; empty when the list has none.
    void mostraDettaglio();
    void mostraTotali();
    void CmdDATI_Click(int indice);
    // The marked row's certificate, or the message that says why there is none.
    bool certificatoScelto(const QString& nessunaRiga);
    void CancellaCertificato();
    void RimuoviProduttore();
    void messaggio(const QString& testo, bool avviso = false);

    Contesto& m_contesto;
    QTabWidget* m_tab = nullptr;
    std::array<ListaGriglia, 2> m_liste{};
    std::array<CampoTesto*, 21> m_txtDati{};
    std::array<QPushButton*, 11> m_cmddati{};
};
