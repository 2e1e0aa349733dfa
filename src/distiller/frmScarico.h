#pragma once

#include "exchange/ScaricoFatture.h"
#include "widgets/FinestraScarico.h"

struct Contesto;

// The export of the current application to the distiller supply file.
class frmScarico : public FinestraScarico {
    Q_OBJECT

public:
    explicit frmScarico(Contesto& contesto, QWidget* parent = nullptr);

protected:
    QString ScegliPercorso() override { return m_scarico.ScegliPercorso(); }
    EsitoScarico Esegui(const QString& percorso) override { return m_scarico.Esegui(percorso); }

private:
    ScaricoFatture m_scarico;
};
