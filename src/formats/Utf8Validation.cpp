#include "formats/Utf8Validation.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace utf8 {

namespace {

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

std::size_t validPrefixLength(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Most text is ASCII: skip it eight bytes at a time, up to the first byte that is not.
        while (pos + 8 <= bytes.size()) {
            std::uint64_t chunk;
            std::memcpy(&chunk, bytes.data() + pos, sizeof chunk);
            const std::uint64_t high = chunk & 0x8080808080808080ULL;
            if (high == 0) {
                pos += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                pos += static_cast<std::size_t>(std::countr_zero(high)) / 8;
            break;
        }
        while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80)
            ++pos;
        if (pos >= bytes.size())
            break;
        const std::size_t length = sequenceLength(bytes, pos);
        if (length == 0)
            return pos;
        pos += length;
    }
    return bytes.size();
}

} // namespace utf8
