/*
 * Builds the retry page in the constructor, hands the decision to its one panel, and from then on
 * leaves the grading to that panel.
 */
#include "ui/coach/RetryWindow.h"

#include "ui/coach/CoachPage.h"
#include "ui/coach/RetryPanel.h"
#include "ui/platform/Appearing.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace coach_view {

RetryWindow::RetryWindow(const coach::Exercise& exercise, const coach::Valuation& valuation, QImage faceSheet,
                         ExplanationSource& explanations, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    const coach::Decision& decision = exercise.decision;
    QVBoxLayout* const layout = makeCoachPage(
        *this, QStringLiteral("RetryWindow"),
        QStringLiteral("Retry of turn %1, roll %2").arg(decision.turn).arg(decision.position.roll()),
        6);
    // The panel is a child and goes with the window; the valuation and explanations are only
    // borrowed by reference.
    m_panel = new RetryPanel(valuation, std::move(faceSheet), explanations, this);
    layout->addWidget(m_panel);
    layout->addStretch(1);
    // A window-wide shortcut, so Escape closes whichever control has the focus.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    m_panel->pose(exercise);
    platform::tellScreenReadersWhatAppears(*this);
}

} // namespace coach_view
