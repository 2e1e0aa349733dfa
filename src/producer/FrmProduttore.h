#pragma once

#include "producer/CalcoloAiuto.h"
#include "producer/Produttore.h"

#include <QWidget>

#include <array>

class CampoTesto;
class ControlloUscita;
class QCheckBox;
class QComboBox;
class QPushButton;
struct Contesto;

// One producer of the current certificate, new ("I") or the current one ("M"), with the
// calculation of its hectolitre-degrees, products and aid.
class FrmProduttore : public QWidget {
    Q_OBJECT

public:
    explicit FrmProduttore(Contesto& contesto, QWidget* parent = nullptr);

    // 1 to 5 the application and certificate (read-only), 6 to 14 and 16 to 26; 15 is the colour list.
    CampoTesto* TxtDati(int indice) const { return m_txtDati.at(static_cast<size_t>(indice)); }
    QComboBox* cboProdotto() const { return m_cboProdotto; }
    QCheckBox* chkApprovazioneAnticipata() const { return m_chkApprovazione; }
    // 0 "Salva", 1 "Esci", 2 "Help".
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }
    QPushButton* Cmdcalcolo() const { return m_cmdcalcolo; }
    QPushButton* CmdTrovadenominazione() const { return m_cmdTrovadenominazione; }

private:
    void Form_Load();
    bool modifica() const;
    bool dalMenu() const;
    // 3 the current producer to the screen, 4 the screen to the current producer and colour.
    void Produttore_CaricaScarica_type(int sTM);
    Produttore::Campi campi() const;
    CaselleAiuto caselle() const;
    void mostra(const CaselleAiuto& caselle);
    CalcoloAiuto::Calcolo calcolo();
    void esitoControllo(bool passato);
    void CmdDATI_Click(int indice);
    void Salva();
    bool sostituzioneConfermata();
    void Cmdcalcolo_Click();
    bool TxtDati_Validate(int indice);

    Contesto& m_contesto;
    std::array<CampoTesto*, 27> m_txtDati{};
    QComboBox* m_cboProdotto = nullptr;
    QCheckBox* m_chkApprovazione = nullptr;
    std::array<QPushButton*, 3> m_cmddati{};
    QPushButton* m_cmdcalcolo = nullptr;
    QPushButton* m_cmdTrovadenominazione = nullptr;
    ControlloUscita* m_uscita = nullptr;
};
