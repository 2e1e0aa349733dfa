#pragma once

#include "widgets/GrigliaLista.h"

#include <QWidget>

#include <array>
#include <functional>

class CampoTesto;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct Contesto;

// The windows the selection window hands the current application or certificate to. A button
// whose window is not connected does nothing.
struct AzioniProduttori {
    // Shown modal: the application entry (mode 7), the association of producers with the
    // certificates (11), the number changes (12, 13) and the export (16).
    std::function<QWidget*(Contesto&)> domanda;
    std::function<QWidget*(Contesto&)> associazione;
    std::function<QWidget*(Contesto&)> cambioDomanda;
    std::function<QWidget*(Contesto&)> cambioUtf;
    std::function<QWidget*(Contesto&)> scarico;
};

// The producer applications of the mode chosen in the menu, alone or with their certificates:
// filtered, listed, deleted, and handed to the window or printout of the mode.
class FrmProduttori_Selezione : public QWidget {
    Q_OBJECT

public:
    FrmProduttori_Selezione(Contesto& contesto, AzioniProduttori azioni, QWidget* parent = nullptr);

    // The mode the window was opened with.
    int modo() const { return m_modo; }
    // Lists the application of that number and campaign, and makes it the current row.
    void MostraDomanda(const QString& numero, const QString& campagna);

    CampoTesto* TxtSEL_NumDom() const { return m_txtSEL_NumDom; }
    QComboBox* CmbDomAnnualita() const { return m_cmbDomAnnualita; }
    QCheckBox* Check1(int indice) const { return m_check1.at(static_cast<size_t>(indice)); }
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }
    QTableView* TDBG_SelProd() const { return m_lista.griglia; }
    ModelloLista* Data_produttore() const { return m_lista.modello; }
    QLabel* didascaliaLista() const { return m_lista.didascalia; }
    // 0 Fra_Nuovo_Mod_Canc_Esci, 1 FraSeleziona_Esci, 2 FraStampa_Esci, 3 FraScarico_Esci.
    QGroupBox* cornicePulsanti(int indice) const { return m_cornici.at(static_cast<size_t>(indice)); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void CmdDATI_Click(int indice);
    void CmbDomAnnualita_Click();
    void Check1_Click();
    void Cerca(const QString& ordinaPer = QString());
    void Modifica();
    void Cancella();
    void Seleziona();
    void Scarico();
    void Stampa();
    // Opens the window modal and reloads the list when it closes.
    void ChiamaFORM(const std::function<QWidget*(Contesto&)>& finestra);
    bool nessunaRigaSelezionata();
    void SEL_RECORD(int riga);
    QString chiave() const;

    Contesto& m_contesto;
    AzioniProduttori m_azioni;
    int m_modo;
    QString m_titolo;
    CampoTesto* m_txtSEL_NumDom;
    QComboBox* m_cmbDomAnnualita;
    std::array<QCheckBox*, 2> m_check1{};
    std::array<QPushButton*, 15> m_cmddati{};
    std::array<QGroupBox*, 4> m_cornici{};
    ListaGriglia m_lista;
};
