#pragma once

#include "widgets/FinestraCambioNumero.h"

// A new number for the current producer application.
class frmProduttori_CambioDomanda : public FinestraCambioNumero {
    Q_OBJECT

public:
    explicit frmProduttori_CambioDomanda(Contesto& contesto, QWidget* parent = nullptr);

private:
    void Salva() override;
    void Aiuto() override;
};
