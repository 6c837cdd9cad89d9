#include "formats/TextDecoding.h"
#include "formats/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoder, writesTheByteOrderMarkBeforeTheFirstPieceOnly)
{
    for (TextEncoding encoding : {TextEncoding::utf8, TextEncoding::utf8WithByteOrderMark, TextEncoding::utf16LittleEndian,
                                  TextEncoding::utf16BigEndian, TextEncoding::utf32LittleEndian, TextEncoding::utf32BigEndian,
                                  TextEncoding::windows1252}) {
        TextEncoder encoder(encoding);
        std::string pieces = encoder.encode("a,b\n");
        pieces += encoder.encode("caf\xC3\xA9\n");
        pieces += encoder.encode("");
        EXPECT_EQ(pieces, encodeText("a,b\ncaf\xC3\xA9\n", encoding)) << textEncodingName(encoding);
        EXPECT_TRUE(pieces.starts_with(byteOrderMark(encoding)));
        EXPECT_EQ(decodeText(pieces).text, "a,b\ncaf\xC3\xA9\n");
    }
}

TEST(TextEncoder, countsErrorOffsetsFromTheStartOfTheWholeText)
{
    TextEncoder encoder(TextEncoding::windows1252);
    encoder.encode("abc");
    try {
        encoder.encode("d\xE4\xB8\xAD");
        ADD_FAILURE() << "encoded";
    } catch (const TextEncodingError& error) {
        EXPECT_EQ(error.byteOffset(), 4u);
    }
}

} // namespace
