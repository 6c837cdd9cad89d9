#include "formats/json/CanonicalText.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <cstdint>

namespace json {

namespace {

const icu::Normalizer2* composedForm()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

} // namespace

bool isAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::string_view canonicalForm(std::string_view text, std::string& storage)
{
    if (isAscii(text))
        return text;
    static const icu::Normalizer2* const normalizer = composedForm();
    if (normalizer == nullptr || text.size() > INT32_MAX)
        return text;
    const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    if (normalizer->isNormalizedUTF8(piece, status) && U_SUCCESS(status))
        return text;
    storage.clear();
    icu::StringByteSink<std::string> sink(&storage);
    status = U_ZERO_ERROR;
    normalizer->normalizeUTF8(0, piece, sink, nullptr, status);
    return U_SUCCESS(status) ? std::string_view(storage) : text;
}

} // namespace json
