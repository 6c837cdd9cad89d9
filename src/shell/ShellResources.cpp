#include "shell/ShellResources.h"

#include <QtGlobal>

#include <mutex>

void initShellResources()
{
    static std::once_flag registered;
    std::call_once(registered, [] { Q_INIT_RESOURCE(shell); });
}
