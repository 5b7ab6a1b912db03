#pragma once

#include "ui/help/HelpWindow.h"

// The game help: how the game is played and how it is operated, two read-only
// memos under their headings. Open it with present(); closing hides it.
class TGameHelp : public help::HelpWindow
{
    Q_OBJECT

public:
    explicit TGameHelp(QWidget* parent = nullptr);
};
