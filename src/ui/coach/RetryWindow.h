#pragma once

#include "core/coach/Exercise.h"

#include <QImage>
#include <QWidget>

namespace coach_view {

class ExplanationSource;
class RetryPanel;

// A decision of a review put to the player again, in a window of its own
// over the review: the retry panel, its answer hidden until given. Escape
// leaves it.
class RetryWindow : public QWidget
{
    Q_OBJECT

public:
    // The valuation and the source of explanations must outlive the window.
    RetryWindow(const coach::Exercise& exercise, const coach::Valuation& valuation, QImage faceSheet,
                ExplanationSource& explanations, QWidget* parent = nullptr);

    RetryPanel* panel() const { return m_panel; }

private:
    RetryPanel* m_panel{};
};

} // namespace coach_view
