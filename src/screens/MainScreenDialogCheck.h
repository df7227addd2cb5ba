#pragma once

// The home screen's second look at a scanner message box that is still waiting for an answer.
namespace MainScreenDialogCheck
{
constexpr double DELAY_SECONDS = 1.3;

// Raises "dialogShowDialog" with the scanner's message box when it is still active.
void checkDialog();

// Runs checkDialog once after DELAY_SECONDS. The call belongs to the application object, not to the
// screen: it also runs after the screen has been left and reads nothing but the scanner model.
void schedule();
} // namespace MainScreenDialogCheck
