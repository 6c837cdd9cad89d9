#include "documentfiles/WindowKeysOnDialogs.h"

#include "platform/HeldInput.h"
#include "shell/MenuCommands.h"

#include <QAction>
#include <QMainWindow>

void carryWindowsClosingKeys(QWidget& dialog, QWidget& window)
{
    if (QAction* quit = HeldInput::quitActionOf(window))
        dialog.addAction(quit);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window))
        if (const MenuCommands* commands = MenuCommands::of(*mainWindow))
            if (QAction* close = commands->action(MenuItem::close))
                dialog.addAction(close);
}
