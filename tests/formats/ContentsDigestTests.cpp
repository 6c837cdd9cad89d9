#include "formats/ContentsDigest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A file is digested in blocks when it is read and whole when a save reads it: the digest may
// not depend on where the bytes were cut.
TEST(ContentsDigest, isTheSameHoweverTheBytesAreCut)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += char(i * 7 + i / 13);
    const std::uint64_t whole = ContentsDigest::of(bytes);
    for (const std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(8), std::size_t(13), std::size_t(999)}) {
        ContentsDigest digest;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            digest.add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(digest.value(), whole) << "pieces of " << piece;
    }
}

TEST(ContentsDigest, tellsApartBytesThatDifferInOneByteOrInLength)
{
    const std::string bytes = "id,name\n1,Ann\n2,Bo\n";
    std::string changed = bytes;
    changed[9] = 'B';
    EXPECT_NE(ContentsDigest::of(changed), ContentsDigest::of(bytes));
    EXPECT_NE(ContentsDigest::of(bytes + std::string(1, '\0')), ContentsDigest::of(bytes));
    EXPECT_NE(ContentsDigest::of(""), ContentsDigest::of(std::string(8, '\0')));
}

} // namespace
