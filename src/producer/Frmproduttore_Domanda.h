#pragma once

#include <QWidget>

#include <array>

class CampoTesto;
class QComboBox;
class QPushButton;
struct Contesto;

// Entry of a new producer application ("I") or change of the current one ("M").
class Frmproduttore_Domanda : public QWidget {
    Q_OBJECT

public:
    explicit Frmproduttore_Domanda(Contesto& contesto, QWidget* parent = nullptr);

    // Lists 0 campaign, 3 article; fields 1 number, 2 advance; buttons 0 "Salva", 1 "Esci", 2 "Help".
    QComboBox* cboDomanda(int indice) const { return indice == 0 ? m_cboCampagna : m_cboArticolo; }
    CampoTesto* TxtDati(int indice) const { return indice == 1 ? m_txtNumero : m_txtAnticipo; }
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }
    int ControllaCampi();

private:
    void Form_Load();
    void caricaArticoli();
    void cboCampagna_Click();
    void DomandaProduttore_CaricaScarica_type(int sTM);
    void CmdDATI_Click(int indice);
    void Salva();
    bool modifica() const;

    Contesto& m_contesto;
    CampoTesto* m_txtNumero;
    QComboBox* m_cboCampagna;
    QComboBox* m_cboArticolo;
    CampoTesto* m_txtAnticipo;
    std::array<QPushButton*, 3> m_cmddati{};
};
