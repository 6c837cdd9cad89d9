#pragma once

#include "shell/DocumentWindows.h"
#include "shell/ShellServices.h"

#include <functional>
#include <memory>

class QMainWindow;

// The documents as the program opens them: a document controller asking with Qt's dialogs and
// opening files in the desktop's programs; the desktop's clipboard becomes the general
// pasteboard. Start-up is handed this through its documents seam.
std::unique_ptr<OpensDocuments> makeDesktopDocuments(ShellServices services,
                                                     std::function<void(QMainWindow&)> prepareWindow);
