#include "files/ReadableFileSize.h"

#include "files/FileReadError.h"
#include "utilities/VisibleText.h"

#include <atomic>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace readablefilesize {

namespace {

// The limit a test set; 0 for none.
std::atomic<std::uint64_t> testLimit{0};

std::uint64_t physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return UINT64_MAX;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

// "2.1 GB", "512 KB", "10 bytes".
std::string shownSize(std::uint64_t bytes)
{
    constexpr const char* units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = double(bytes) / 1000;
    std::size_t unit = 0;
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

} // namespace

std::uint64_t limit()
{
    const std::uint64_t set = testLimit.load();
    if (set != 0)
        return set;
    static const std::uint64_t memory = physicalMemory();
    return memory;
}

void check(const std::filesystem::path& path, std::uint64_t size)
{
    const std::uint64_t largest = limit();
    if (size <= largest)
        return;
    throw FileReadError(path, "The file " + visibletext::shownPath(path) + " is too large to open: it holds "
                                  + shownSize(size) + ", more than the " + shownSize(largest)
                                  + " of memory this computer has.");
}

void refuseForLackOfMemory(const std::filesystem::path& path, std::uint64_t size)
{
    throw FileReadError(path, "The file " + visibletext::shownPath(path) + " is too large to open: there is not "
                                  "enough free memory to hold its " + shownSize(size) + ".");
}

LimitForTests::LimitForTests(std::uint64_t bytes) : previous_(testLimit.exchange(bytes)) {}

LimitForTests::~LimitForTests() { testLimit.store(previous_); }

} // namespace readablefilesize
