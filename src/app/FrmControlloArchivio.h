#pragma once

#include "controllo/ControlloArchivio.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
struct Contesto;

// "Controllo archivio": the findings of the audit of both sides, of every campaign or of one;
// they can be saved as a text file, and a row's application opened in its selection window.
class FrmControlloArchivio : public QWidget {
    Q_OBJECT

public:
    // `apriDomanda` opens the selection window of the finding's side on its application.
    FrmControlloArchivio(Contesto& contesto, std::function<void(const Rilievo&)> apriDomanda, QWidget* parent = nullptr);

    QComboBox* CmbDomAnnualita() const { return m_cmbDomAnnualita; }
    QTableWidget* rilievi() const { return m_griglia; }
    QLabel* esito() const { return m_esito; }
    // 0 Controlla, 1 Salva, 2 Apri domanda, 3 Esci.
    QPushButton* Cmddati(int indice) const { return m_cmddati.at(static_cast<size_t>(indice)); }

    inline static const QString NomeFile = QStringLiteral("Controllo_archivio.txt");

private:
    void Controlla();
    void Salva();
    void ApriDomanda();

    Contesto& m_contesto;
    std::function<void(const Rilievo&)> m_apriDomanda;
    QComboBox* m_cmbDomAnnualita;
    QTableWidget* m_griglia;
    QLabel* m_esito;
    std::array<QPushButton*, 4> m_cmddati{};
    std::vector<Rilievo> m_rilievi;
};
