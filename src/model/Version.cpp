#include "model/Version.h"

#include <cstdio>
#include <random>

namespace {

// One engine per thread: files are read on worker threads while the main thread edits, and an
// engine shared between them would be used at once by both.
std::mt19937_64& generator()
{
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

} // namespace

Version::Version()
{
    // A version 4 (random) UUID.
    identifier_[0] = (generator()() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    identifier_[1] = (generator()() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
}

std::string Version::identifierText() const
{
    char text[37];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  (unsigned long long)(identifier_[0] >> 32), (unsigned long long)((identifier_[0] >> 16) & 0xFFFF),
                  (unsigned long long)(identifier_[0] & 0xFFFF), (unsigned long long)(identifier_[1] >> 48),
                  (unsigned long long)(identifier_[1] & 0xFFFFFFFFFFFFull));
    return text;
}
