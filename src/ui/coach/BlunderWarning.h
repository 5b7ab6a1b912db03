#pragma once

#include "core/strategy/Advice.h"

#include <QDialog>

class QWidget;

namespace coach_view {

// The question the coach asks before "Shoot" takes a choice that would be
// a blunder: the choice, what it would cost and the best one. Enter goes
// on with the choice, Escape takes it back. A screen reader reads the
// question as the dialog's description when it opens.
class BlunderWarning : public QDialog
{
    Q_OBJECT

public:
    BlunderWarning(const strategy::Choice& chosen, const strategy::Choice& best, double cost, QWidget* parent);

    // "Score Dues (2)? It would cost 18.42 points against the best choice:
    // keep 6 6 6."
    static QString question(const strategy::Choice& chosen, const strategy::Choice& best, double cost);
};

// Asks over the window; true when the player goes on.
bool askBeforeBlunder(QWidget& over, const strategy::Choice& chosen, const strategy::Choice& best, double cost);

} // namespace coach_view
