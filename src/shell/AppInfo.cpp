#include "shell/AppInfo.h"

#include "AppInfoValues.h"

const AppInfo& applicationInfo()
{
    static const AppInfo info{CORAVELLE_NAME, CORAVELLE_VERSION, CORAVELLE_BUILD, CORAVELLE_SUPPORT_EMAIL,
                              CORAVELLE_WEB_HOST};
    return info;
}
