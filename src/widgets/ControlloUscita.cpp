/*
 * Runs a per-field leave check from a Qt event filter. sorveglia pairs a field with its check and
 * filters that field's events. eventFilter runs the check when the user moves the focus away, and
 * on a failure it records a refusal and queues the focus back to the field. consumaRifiuto reads
 * that refusal once and clears it, and controllaTutti runs every check in order before a save.
 */
#include "widgets/ControlloUscita.h"

#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

void ControlloUscita::sorveglia(QWidget* campo, Controllo controllo)
{
    m_controlli.emplace_back(campo, std::move(controllo));
    campo->installEventFilter(this);
}

bool ControlloUscita::consumaRifiuto()
{
    const bool rifiuto = m_rifiuto;
    m_rifiuto = false;
    return rifiuto;
}

bool ControlloUscita::controllaTutti()
{
    for (const auto& [campo, controllo] : m_controlli) {
        if (!controllo()) {
            campo->setFocus();
            return false;
        }
    }
    return true;
}

bool ControlloUscita::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut) return false;
    // Only the user's own moves count: not a box or another window taking the focus.
    switch (static_cast<QFocusEvent*>(evento)->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason: break;
    default: return false;
    }
    const auto controllo = std::find_if(m_controlli.cbegin(), m_controlli.cend(),
                                        [oggetto](const auto& sorvegliato) { return sorvegliato.first == oggetto; });
    if (controllo == m_controlli.cend()) return false;
    // Overwritten on every checked leave, so a passing check clears an earlier refusal that was
    // never consumed.
    m_rifiuto = !controllo->second();
    if (m_rifiuto) {
        QPointer<QWidget> campo = static_cast<QWidget*>(oggetto);
        // Queued so the focus comes back only after the focus change in progress is done; the
        // QPointer skips the call if the field was destroyed in between.
        QMetaObject::invokeMethod(this, [campo] { if (campo) campo->setFocus(); }, Qt::QueuedConnection);
    }
    // False even on a refusal, so the field still receives its FocusOut.
    return false;
}
