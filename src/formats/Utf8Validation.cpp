#include "formats/Utf8Validation.h"

#include "formats/ImportProgress.h"
#include "utilities/ParallelWork.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace utf8 {

namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::size_t sequenceLength(std::string_view bytes, std::size_t pos)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
    const std::size_t left = bytes.size() - pos;
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    // The second byte's allowed range excludes overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(at(i)))
            return 0;
    return length;
}

std::size_t validPrefixLengthOnThisThread(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        // Most text is ASCII: skip it sixteen bytes at a time, up to a block that has other bytes.
        while (pos + 16 <= size) {
            std::uint64_t words[2];
            std::memcpy(words, bytes.data() + pos, sizeof words);
            const std::uint64_t high[2] = {words[0] & highBits, words[1] & highBits};
            if ((high[0] | high[1]) == 0) {
                pos += 16;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                const std::size_t word = high[0] ? 0 : 1;
                pos += 8 * word + std::size_t(std::countr_zero(high[word])) / 8;
            }
            break;
        }
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        // Two-byte sequences, the commonest outside ASCII, need no more than this.
        if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < size
            && isContinuation(static_cast<unsigned char>(bytes[pos + 1]))) {
            pos += 2;
            continue;
        }
        const std::size_t length = sequenceLength(bytes, pos);
        if (length == 0)
            return pos;
        pos += length;
    }
    return size;
}

namespace {

// The first byte at or after `pos` that is no continuation byte, three bytes on at the most:
// where a check of the whole would start a sequence (when all before it is valid).
std::size_t sequenceStartFrom(std::string_view bytes, std::size_t pos)
{
    for (int step = 0; step < 3 && pos < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[pos])); ++step)
        ++pos;
    return pos;
}

// A stop request is looked for once per block of this many bytes.
constexpr std::size_t stopCheckBytes = std::size_t(1) << 20;

std::size_t validPrefixLengthLookingForStop(std::string_view bytes, const ImportProgress& progress)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        progress.throwIfStopped();
        const std::size_t end = sequenceStartFrom(bytes, std::min(bytes.size(), pos + stopCheckBytes));
        const std::size_t valid = validPrefixLengthOnThisThread(bytes.substr(pos, end - pos));
        if (valid != end - pos)
            return pos + valid;
        pos = end;
    }
    return bytes.size();
}

// Long texts are checked in parts on several threads. Each part starts where a check of the
// whole would start a sequence, so the first part that fails names the offset one pass would name.
std::size_t validPrefixLengthInParts(std::string_view bytes, std::size_t partCount, const ImportProgress* progress)
{
    std::vector<std::size_t> starts = {0};
    for (std::size_t i = 1; i < partCount; ++i) {
        const std::size_t start = sequenceStartFrom(bytes, bytes.size() / partCount * i);
        if (start < bytes.size() && !isContinuation(static_cast<unsigned char>(bytes[start])) && start > starts.back())
            starts.push_back(start);
    }
    starts.push_back(bytes.size());
    const std::size_t parts = starts.size() - 1;
    std::vector<std::size_t> valid(parts);
    const auto check = [&](std::size_t part) {
        const std::string_view partBytes = bytes.substr(starts[part], starts[part + 1] - starts[part]);
        valid[part] = progress ? validPrefixLengthLookingForStop(partBytes, *progress)
                               : validPrefixLengthOnThisThread(partBytes);
    };
    forEachInParallel(parts, check);
    for (std::size_t part = 0; part < parts; ++part)
        if (valid[part] != starts[part + 1] - starts[part])
            return starts[part] + valid[part];
    return bytes.size();
}

} // namespace

std::size_t validPrefixLength(std::string_view bytes, const ImportProgress* progress)
{
    constexpr std::size_t partSize = std::size_t(4) << 20;
    const std::size_t threads = hardwareThreads();
    const std::size_t partCount = std::min<std::size_t>({threads, 16, bytes.size() / partSize});
    if (partCount > 1)
        return validPrefixLengthInParts(bytes, partCount, progress);
    return progress ? validPrefixLengthLookingForStop(bytes, *progress) : validPrefixLengthOnThisThread(bytes);
}

} // namespace utf8
