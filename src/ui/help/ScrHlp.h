#pragma once

#include "ui/help/HelpWindow.h"

// The scoring help: every box of the score sheet, the bonus and the star
// rule, with an example picture for each hand of the Velmo Section. Open it
// with present(); closing hides it.
class TScoringHelp : public help::HelpWindow
{
    Q_OBJECT

public:
    explicit TScoringHelp(QWidget* parent = nullptr);
};
