#pragma once

#include "exchange/CaricoProduttori.h"
#include "producer/RegistroProduttori.h"
#include "widgets/FinestraCarico.h"

// The import of a producer supply file, opened from the main menu.
class FrmProduttore_carico : public FinestraCarico {
    Q_OBJECT

public:
    explicit FrmProduttore_carico(Contesto& contesto, QWidget* parent = nullptr);

    CaricoProduttori::Esito esito() const { return m_esito; }

protected:
    void Carica(const QString& file) override;

private:
    RegistroProduttori m_registro;
    CaricoProduttori m_carico;
    CaricoProduttori::Esito m_esito = CaricoProduttori::Esito::NonRiuscita;
};
