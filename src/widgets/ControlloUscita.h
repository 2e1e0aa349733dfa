#pragma once

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

// The checks a field runs when the user leaves it for another control of the window. A check that
// fails brings the focus back to the field, and the click that took the focus away is not acted on.
// A save runs them all again, since the focus can also move without the user leaving a field.
class ControlloUscita : public QObject {
    Q_OBJECT

public:
    // Answers true when the field may be left.
    using Controllo = std::function<bool()>;

    explicit ControlloUscita(QObject* parent) : QObject(parent) {}

    void sorveglia(QWidget* campo, Controllo controllo);
    // True, once, when the last check failed: the button just clicked does nothing.
    bool consumaRifiuto();
    // Every check in the order the fields were watched; the first that fails takes the focus back
    // to its field and answers false.
    bool controllaTutti();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::vector<std::pair<QWidget*, Controllo>> m_controlli;
    bool m_rifiuto = false;
};
