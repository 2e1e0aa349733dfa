#pragma once

#include "widgets/FinestraCambioNumero.h"

// A new number for the current certificate.
class frmProduttori_CambioUtf : public FinestraCambioNumero {
    Q_OBJECT

public:
    explicit frmProduttori_CambioUtf(Contesto& contesto, QWidget* parent = nullptr);

private:
    void Salva() override;
    void Aiuto() override;
};
