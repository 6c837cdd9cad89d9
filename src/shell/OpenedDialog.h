#pragma once

#include <functional>

class QDialog;

// Shows the dialog with open(), modal without a nested event loop, and lets it go once it is
// done. Exactly one of the two runs, once: `answered` when the user answers (the dialog can
// still be read then), `unanswered` when the dialog goes first - with the window it belongs to.
void openDialog(QDialog* dialog, std::function<void()> answered, std::function<void()> unanswered);
