#include "files/ContentsDigest.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// The start of a file is read in blocks of at most a mebibyte, never more than the file holds:
// the digest is that of the bytes, whether they fill a block, several or a part of one.
TEST(ContentsDigest, ofAFileStartIsTheDigestOfItsFirstBytes)
{
    const std::size_t block = std::size_t(1) << 20;
    std::string bytes;
    for (std::size_t i = 0; i < 2 * block + 5; ++i)
        bytes += char(i * 31 + i / 7);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(std::fflush(file), 0);
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(9), block - 1, block, block + 1, 2 * block + 5})
        EXPECT_EQ(ContentsDigest::ofFileStart(fileno(file), size), ContentsDigest::of(std::string_view(bytes).substr(0, size)))
            << "first " << size << " bytes";
    // Asked for more than the file holds: no digest.
    EXPECT_EQ(ContentsDigest::ofFileStart(fileno(file), bytes.size() + 1), std::nullopt);
    std::fclose(file);
}

} // namespace
