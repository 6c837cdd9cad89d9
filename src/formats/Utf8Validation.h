#pragma once

#include <cstddef>
#include <string_view>

class ImportProgress;

// Strict UTF-8 checking: no overlong forms, no surrogates, nothing above U+10FFFF.
namespace utf8 {

// The byte offset of the first byte that does not start a valid sequence, or bytes.size() when all is valid.
// A long text is checked in parts on several threads; with a progress, each looks for a stop
// request once a megabyte (ImportCancelled).
std::size_t validPrefixLength(std::string_view bytes, const ImportProgress* progress = nullptr);
// The same on the calling thread alone, for callers that already work on several threads.
std::size_t validPrefixLengthOnThisThread(std::string_view bytes);

inline bool isValid(std::string_view bytes) { return validPrefixLength(bytes) == bytes.size(); }

// The length of the valid sequence that starts at `pos`, or 0 when none starts there.
std::size_t sequenceLength(std::string_view bytes, std::size_t pos);

} // namespace utf8
