/*
 * Window helpers shared by the forms: selecting text, placing a window, clearing controls by tag,
 * and fiscal checks that ask the homonym question through the context's message service. Others
 * build rows of buttons and frames into arrays the caller supplies, and check dates when a field
 * is left. RigaCornici builds each frame's buttons with RigaPulsanti, so every button of every
 * frame lands in the same `cmddati` array at its own index. The functions keep no state of their
 * own.
 */
#include "widgets/CampiFinestra.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "rules/ControlliFiscali.h"
#include "rules/Date.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace Md_FunzioniGenerali {

void SelezionaTesto(QLineEdit& campo)
{
    const int lunghezza = static_cast<int>(campo.text().size());
    // Selecting backwards from the end over the whole length is what leaves the caret at 0 rather
    // than at the end.
    campo.setSelection(lunghezza, -lunghezza);
}

void CentraForm(QWidget& finestra, bool schermo, const QWidget* controllo)
{
    const QSize dimensione = finestra.frameGeometry().size();
    QRect riferimento;
    if (schermo) {
        // A window not yet shown may have no screen, so the primary screen is used.
        const QScreen* video = finestra.screen() ? finestra.screen() : QGuiApplication::primaryScreen();
        riferimento = video->geometry();
    } else {
        // A top-level reference uses its frame; a child control's top-left is mapped to screen
        // coordinates. `controllo` must not be null when `schermo` is false.
        riferimento = controllo->isWindow() ? controllo->frameGeometry()
                                            : QRect(controllo->mapToGlobal(QPoint()), controllo->size());
    }
    // For a 1920×1080 screen and a 600×400 window this gives left 440 and top 170. A window larger
    // than the reference gets negative offsets.
    const QPoint angolo(riferimento.left() + (riferimento.width() - dimensione.width()) / 3,
                        riferimento.top() + (riferimento.height() - dimensione.height()) / 4);
    // A child window moves in its parent's coordinates, so the global point is mapped back.
    finestra.move(finestra.isWindow() ? angolo : finestra.parentWidget()->mapFromGlobal(angolo));
}

void PulisciCampi(QWidget& finestra, const QString& tagTenuti)
{
    QString tenuti = tagTenuti;
    if (!tenuti.startsWith(u'*')) tenuti.prepend(u'*');
    if (!tenuti.endsWith(u'*')) tenuti.append(u'*');
    // Because "*DONT*" follows a closing asterisk, "**" always occurs, so controls with an empty
    // tag match and are kept. The asterisks make only whole tags match, and the upper-casing makes
    // the match ignore case.
    tenuti = (tenuti + QStringLiteral("*DONT*")).toUpper();
    const auto daSvuotare = [&](const QObject* controllo) {
        return !tenuti.contains(u'*' + controllo->property("tag").toString().toUpper() + u'*');
    };
    // findChildren searches the whole tree, so controls inside frames and subclasses such as
    // CampoTesto are included.
    for (QLineEdit* campo : finestra.findChildren<QLineEdit*>())
        if (daSvuotare(campo)) campo->clear();
    for (QComboBox* lista : finestra.findChildren<QComboBox*>())
        if (daSvuotare(lista)) lista->clear();
    for (QListWidget* lista : finestra.findChildren<QListWidget*>())
        if (daSvuotare(lista)) lista->clear();
}

namespace {

DomandaOmocodia domandaOmocodia(Contesto& contesto)
{
    // The callable holds `contesto` by reference and must not outlive it. Only a Yes answer counts
    // as homonymy.
    return [&contesto] {
        Messaggio domanda;
        domanda.icona = Icona::Informazione;
        domanda.pulsanti = Pulsanti::SiNo;
        domanda.titolo = contesto.stato.sTitolo;
        domanda.testo = QStringLiteral("Si tratta di un caso di Omocodia ?");
        return contesto.messaggi().mostra(domanda) == Risposta::Si;
    };
}

}  // namespace

bool CodFisc(Contesto& contesto, const QString& valore)
{
    return CodFisc(valore, domandaOmocodia(contesto));
}

bool CodiceFiscaleOPartitaIva(Contesto& contesto, const QString& valore)
{
    return CodiceFiscaleOPartitaIva(valore, domandaOmocodia(contesto));
}

}  // namespace Md_FunzioniGenerali

QHBoxLayout* Md_FunzioniGenerali::RigaPulsanti(QWidget& finestra, const QList<Pulsante>& pulsanti,
                                               std::span<QPushButton*> cmddati, const std::function<void(int)>& clic)
{
    // The layout has no parent; the caller installs it, and that takes ownership. The buttons
    // belong to `finestra` from the start.
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (const Pulsante& p : pulsanti) {
        auto* pulsante = new QPushButton(QString::fromUtf8(p.didascalia), &finestra);
        pulsante->setObjectName(QStringLiteral("Cmddati_%1").arg(p.indice));
        riga->addWidget(pulsante);
        const int indice = p.indice;
        // Each lambda holds its own copy of `clic`. With `finestra` as context, the connection
        // ends when the window is destroyed.
        QObject::connect(pulsante, &QPushButton::clicked, &finestra, [clic, indice] { clic(indice); });
        // `cmddati` must be longer than the largest index, since span indexing is unchecked.
        cmddati[static_cast<size_t>(indice)] = pulsante;
    }
    return riga;
}

QHBoxLayout* Md_FunzioniGenerali::RigaCornici(QWidget& finestra, const QList<CornicePulsanti>& elenco,
                                              std::span<QGroupBox*> cornici, std::span<QPushButton*> cmddati,
                                              const std::function<void(int)>& clic)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (qsizetype c = 0; c < elenco.size(); ++c) {
        auto* cornice = new QGroupBox(&finestra);
        cornice->setObjectName(QLatin1String(elenco[c].nome));
        // The frame is the buttons' parent, but they still go into the shared `cmddati`. `cornici`
        // needs at least as many slots as `elenco` has entries.
        QHBoxLayout* pulsanti = RigaPulsanti(*cornice, elenco[c].pulsanti, cmddati, clic);
        cornice->setLayout(pulsanti);
        cornici[static_cast<size_t>(c)] = cornice;
        riga->addWidget(cornice);
    }
    return riga;
}

bool Md_FunzioniGenerali::ControllaDataInUscita(Contesto& contesto, QLineEdit& campo)
{
    if (campo.text().trimmed().isEmpty()) return true;
    if (IsDate(campo.text())) {
        // The field's text changes while the focus is leaving it.
        campo.setText(RiscriviData(campo.text()));
        return true;
    }
    contesto.messaggi().mostra(
        {Icona::Esclamazione, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA, QStringLiteral("Data non valida")});
    return false;
}
