#pragma once

#include "exchange/ScaricoConferimenti.h"
#include "widgets/FinestraScarico.h"

struct Contesto;

// The export of the current producer application to the producer supply file.
class frmProduttori_Scarico : public FinestraScarico {
    Q_OBJECT

public:
    explicit frmProduttori_Scarico(Contesto& contesto, QWidget* parent = nullptr);

protected:
    QString ScegliPercorso() override { return m_scarico.ScegliPercorso(); }
    EsitoScarico Esegui(const QString& percorso) override { return m_scarico.Esegui(percorso); }

private:
    ScaricoConferimenti m_scarico;
};
