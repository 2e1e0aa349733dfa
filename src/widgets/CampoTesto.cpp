#include "widgets/CampoTesto.h"

#include "widgets/CampiFinestra.h"
#include "core/Servizi.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The character code of a key as the filters see it; -1 for keys without one (arrows, Delete ...).
int codiceTasto(const QKeyEvent& evento)
{
    switch (evento.key()) {
    case Qt::Key_Backspace: return Md_FunzioniGenerali::TastoBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Md_FunzioniGenerali::TastoInvio;
    case Qt::Key_Escape: return 27;
    default: return evento.text().size() == 1 ? evento.text()[0].unicode() : -1;
    }
}

// Alt with a character is an access key; one that no button of the window took types nothing.
// Ctrl+Alt stays text: it is AltGr on some keyboards.
bool accessoSenzaPulsante(const QKeyEvent& evento)
{
    const Qt::KeyboardModifiers tasti = evento.modifiers();
    return (tasti & Qt::AltModifier) && !(tasti & Qt::ControlModifier) && !evento.text().isEmpty();
}

// QLineEdit's own default: no limit was set.
constexpr int LunghezzaIllimitata = 32767;

}  // namespace

CampoTesto::CampoTesto(ServizioApplicazione& applicazione, QWidget* parent)
    : QLineEdit(parent), m_applicazione(applicazione)
{
}

void CampoTesto::impostaFiltri(std::vector<Md_FunzioniGenerali::FiltroTasto> filtri)
{
    using Filtro = Md_FunzioniGenerali::EsitoTasto (*)(const Md_FunzioniGenerali::StatoCampo&, int);
    const auto e = [](const Md_FunzioniGenerali::FiltroTasto& f, Filtro filtro) {
        const Filtro* funzione = f.target<Filtro>();
        return funzione && *funzione == filtro;
    };
    // Free text passes Keypress_Testo, or Keypress_Upper alone; the other filters let in digits only.
    m_lettere = filtri.empty() ||
                std::any_of(filtri.cbegin(), filtri.cend(), [&](const auto& f) { return e(f, Md_FunzioniGenerali::Keypress_Testo); }) ||
                std::all_of(filtri.cbegin(), filtri.cend(), [&](const auto& f) { return e(f, Md_FunzioniGenerali::Keypress_Upper); });
    m_filtri = std::move(filtri);
    updateGeometry();
}

QSize CampoTesto::sizeHint() const
{
    QSize dimensione = QLineEdit::sizeHint();
    // QLineEdit's own hint is 17 "x" wide plus its margins and frame.
    const QFontMetrics metrica = fontMetrics();
    const int margini = dimensione.width() - metrica.horizontalAdvance(QString(17, QLatin1Char('x'))) + 1;
    if (maxLength() != LunghezzaIllimitata) {
        // Capitals on average, or digits.
        static const QString CAPITALI = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const int carattere = m_lettere ? (metrica.horizontalAdvance(CAPITALI) + 25) / 26
                                        : metrica.horizontalAdvance(QLatin1Char('0'));
        dimensione.setWidth(carattere * maxLength() + margini);
    } else if (isReadOnly()) {
        dimensione.setWidth(QLineEdit::minimumSizeHint().width());
    }
    // A field that only shows a value is at least as wide as the value it opens with.
    if (isReadOnly()) dimensione.setWidth(std::max(dimensione.width(), metrica.horizontalAdvance(text()) + margini));
    return dimensione;
}

QSize CampoTesto::minimumSizeHint() const
{
    QSize dimensione = QLineEdit::minimumSizeHint();
    if (maxLength() != LunghezzaIllimitata || isReadOnly()) dimensione.setWidth(sizeHint().width());
    return dimensione;
}

void CampoTesto::keyPressEvent(QKeyEvent* evento)
{
    if (m_ignoraCanc && evento->key() == Qt::Key_Delete) return;
    if (accessoSenzaPulsante(*evento)) {
        m_applicazione.beep();
        return evento->accept();
    }
    const int tasto = codiceTasto(*evento);
    if (tasto < 0 || m_filtri.empty()) return QLineEdit::keyPressEvent(evento);
    elabora(tasto, evento);
}

void CampoTesto::elabora(int tasto, QKeyEvent* evento)
{
    Md_FunzioniGenerali::StatoCampo stato{text(), cursorPosition(), maxLength() == LunghezzaIllimitata ? 0 : maxLength()};
    // A typed character takes the place of the selected text: the filters judge the field without it.
    const bool sostituisce = hasSelectedText() && tasto >= ' ';
    if (hasSelectedText()) stato.cursore = selectionStart();
    if (sostituisce) stato.testo.remove(selectionStart(), selectedText().size());
    const Md_FunzioniGenerali::EsitoTasto esito = Md_FunzioniGenerali::ApplicaFiltri(m_filtri, stato, tasto);
    if (esito.beep) m_applicazione.beep();
    if (sostituisce && (esito.testo || esito.tasto != 0)) del();
    if (esito.testo) {
        setText(*esito.testo);
        setCursorPosition(esito.cursoreAllaFine ? static_cast<int>(text().size()) : 0);
    }
    if (esito.tasto != 0) {
        if (evento && esito.tasto == tasto)
            QLineEdit::keyPressEvent(evento);
        else
            insert(QString(QChar(esito.tasto)));
    }
    if (esito.campoSuccessivo) focusNextChild();
    if (esito.tastoSeguente) elabora(esito.tastoSeguente, nullptr);
}

void CampoTesto::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    m_clicDiEntrata = evento->reason() == Qt::MouseFocusReason;
    Md_FunzioniGenerali::SelezionaTesto(*this);
}

void CampoTesto::mousePressEvent(QMouseEvent* evento)
{
    if (m_clicDiEntrata && evento->button() == Qt::LeftButton) return evento->accept();
    m_clicDiEntrata = false;
    QLineEdit::mousePressEvent(evento);
}

void CampoTesto::mouseMoveEvent(QMouseEvent* evento)
{
    if (m_clicDiEntrata) return evento->accept();
    QLineEdit::mouseMoveEvent(evento);
}

void CampoTesto::mouseReleaseEvent(QMouseEvent* evento)
{
    if (m_clicDiEntrata && evento->button() == Qt::LeftButton) {
        m_clicDiEntrata = false;
        Md_FunzioniGenerali::SelezionaTesto(*this);
        return evento->accept();
    }
    QLineEdit::mouseReleaseEvent(evento);
}

void CampoTesto::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    if (evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason) Q_EMIT uscito();
}
