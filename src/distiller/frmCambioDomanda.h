#pragma once

#include "widgets/FinestraCambioNumero.h"

// A new number for the current distiller application.
class frmCambioDomanda : public FinestraCambioNumero {
    Q_OBJECT

public:
    explicit frmCambioDomanda(Contesto& contesto, QWidget* parent = nullptr);

private:
    void Salva() override;
    void Aiuto() override;
};
