#pragma once

#include "producer/Utf.h"

#include <QWidget>

#include <array>

class CampoTesto;
class ControlloUscita;
class QComboBox;
class QPushButton;
struct Contesto;

// A new certificate of the current producer application ("I") or the current certificate ("M").
class frmProduttore_Utf : public QWidget {
    Q_OBJECT

public:
    explicit frmProduttore_Utf(Contesto& contesto, QWidget* parent = nullptr);

    // Fields 1, 2 and 20 (the application, read-only), 3 and 5 to 10; buttons 0 "Salva", 1 "Esci", 2 "Help".
    CampoTesto* TxtDati(int indice) const { return m_txtDati.at(static_cast<size_t>(indice)); }
    QComboBox* cboProvincia() const { return m_cboProvincia; }
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }

private:
    void Form_Load();
    void UTF_CaricaScarica_type(int sTM);
    Utf::Campi campi() const;
    bool TxtDati_Validate(int indice);
    void CmdDATI_Click(int indice);
    void Salva();
    bool modifica() const;

    Contesto& m_contesto;
    std::array<CampoTesto*, 21> m_txtDati{};
    QComboBox* m_cboProvincia = nullptr;
    std::array<QPushButton*, 3> m_cmddati{};
    ControlloUscita* m_uscita;
};
