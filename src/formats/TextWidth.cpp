#include "formats/TextWidth.h"

#include "utilities/UnicodeText.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace {

// Below U+0300 every code point but CR is a cluster of its own: no combining marks, joiners,
// Hangul or emoji modifiers are there.
constexpr char32_t firstClusteringCodePoint = 0x300;

std::size_t clusterCount(std::string_view text)
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    if (!iterator)
        return unicode::scalarCount(text);
    UErrorCode status = U_ZERO_ERROR;
    UText local = UTEXT_INITIALIZER;
    UText* utext = utext_openUTF8(&local, text.data(), int64_t(text.size()), &status);
    if (U_FAILURE(status))
        return unicode::scalarCount(text);
    iterator->setText(utext, status);
    std::size_t count = 0;
    if (U_SUCCESS(status)) {
        iterator->first();
        while (iterator->next() != icu::BreakIterator::DONE)
            ++count;
    } else {
        count = unicode::scalarCount(text);
    }
    // The iterator keeps a shallow clone of the text; ours can go.
    utext_close(utext);
    return count;
}

} // namespace

std::size_t textWidth(std::string_view text)
{
    std::size_t count = 0;
    bool simple = true;
    for (std::size_t pos = 0; pos < text.size() && simple;) {
        auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (byte == '\r')
                simple = false;
            ++pos;
        } else {
            simple = unicode::decodeAt(text, pos) < firstClusteringCodePoint;
        }
        ++count;
    }
    return simple ? count : clusterCount(text);
}
