#pragma once

#include "widgets/GrigliaLista.h"

#include <QWidget>

#include <array>

class CampoTesto;
class QPushButton;
struct Contesto;

// The producers tied to no certificate, searched by the beginning of name and fiscal code; one of
// them at a time is tied to the current certificate.
class frmProduttoriNoAssociati : public QWidget {
    Q_OBJECT

public:
    explicit frmProduttoriNoAssociati(Contesto& contesto, QWidget* parent = nullptr);

    CampoTesto* TxtDenominazione() const { return m_txtDenominazione; }
    CampoTesto* TxtCodiceFiscale() const { return m_txtCodiceFiscale; }
    const ListaGriglia& lista() const { return m_lista; }
    // 0 "Cerca ...", 1 "Associa", 2 "Esci", 3 "Help".
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }

private:
    void Cerca();
    void Associa();

    Contesto& m_contesto;
    CampoTesto* m_txtDenominazione;
    CampoTesto* m_txtCodiceFiscale;
    ListaGriglia m_lista;
    std::array<QPushButton*, 4> m_cmddati{};
};
