// The Help menu's windows.
#include "game/Desk.h"

void TGameDesk::HelpH1Click()
{
}

void TGameDesk::ScoringHelpS1Click()
{
}

void TGameDesk::VersionV1Click()
{
}
