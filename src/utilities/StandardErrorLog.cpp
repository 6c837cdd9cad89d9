#include "utilities/StandardErrorLog.h"

#include "utilities/VisibleText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

void logToStandardError(const std::string& message)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto tenThousandths =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000 / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    // One line per message, whatever file names it holds.
    std::fprintf(stderr, "%s.%04lld %s\n", clock, static_cast<long long>(tenThousandths),
                 visibletext::withVisibleControls(message).c_str());
}
