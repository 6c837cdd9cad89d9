#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <stop_token>

// What the caller of a long import hears from it and how it stops it. The readers look at both
// once per block of rows (a few thousand records or objects), never per row or byte, so an
// import that nobody watches costs nothing more.
struct ImportControl {
    // Bytes read of the text so far, of `total`. Called once per block at most, one call at a
    // time, on whichever thread read the block; `done` never goes down and the last call of an
    // import that succeeds has done == total.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // A stop requested here ends the import at the next block with ImportCancelled.
    std::stop_token stop;
};

// An import that stopped because its caller asked it to. Its threads have ended and nothing of
// the table read so far is left.
class ImportCancelled : public std::runtime_error {
public:
    ImportCancelled() : std::runtime_error("The import was cancelled.") {}
};
