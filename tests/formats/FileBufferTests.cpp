#include "formats/FileBuffer.h"

#include "formats/FileReading.h"

#include "TempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using FileBufferTest = TempFileTest;

std::string sampleBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

TEST_F(FileBufferTest, HoldsEveryByteOfTheFile)
{
    for (const std::size_t size : {0, 1, 4095, 4096, 4097, 100000})
        EXPECT_EQ(FileBuffer(write(sampleBytes(size))).bytes(), sampleBytes(size)) << size;
}

// A long file is read in parts on several threads: each part lands in its own place.
TEST_F(FileBufferTest, HoldsEveryByteOfALongFileReadInParts)
{
    std::string bytes((std::size_t(9) << 20) + 12345, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    EXPECT_TRUE(FileBuffer(write(bytes)).bytes() == bytes);
}

TEST_F(FileBufferTest, HandsBackWholePagesBeforeAnOffset)
{
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::string bytes = sampleBytes(5 * page + 100);
    FileBuffer buffer(write(bytes));
    const std::size_t offset = page + 10;
    EXPECT_EQ(buffer.releasable(offset), bytes.substr(0, page));
    buffer.releaseBefore(offset);
    EXPECT_EQ(buffer.releasedLength(), page);
    EXPECT_EQ(buffer.bytes().substr(0, page), std::string(page, '\0'));
    EXPECT_EQ(buffer.bytes().substr(page), std::string_view(bytes).substr(page));
    EXPECT_TRUE(buffer.releasable(offset).empty());
    buffer.releaseBefore(10);
    EXPECT_EQ(buffer.releasedLength(), page);
    buffer.releaseBefore(bytes.size() + 100);
    EXPECT_EQ(buffer.releasedLength(), bytes.size() / page * page);
}

TEST_F(FileBufferTest, MovesItsBytes)
{
    FileBuffer buffer(write("abc"));
    FileBuffer moved = std::move(buffer);
    EXPECT_EQ(moved.bytes(), "abc");
    buffer = std::move(moved);
    EXPECT_EQ(buffer.bytes(), "abc");
}

TEST_F(FileBufferTest, ReportsAFileThatCannotBeRead)
{
    EXPECT_THROW(FileBuffer{path_}, FileReadError);
    EXPECT_THROW(FileBuffer{std::filesystem::temp_directory_path()}, FileReadError);
}

} // namespace
