#include "files/FileBuffer.h"

#include "files/FileReadError.h"
#include "files/ReadableFileSize.h"

#include "TempFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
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

// A file larger than memory could hold is refused before it is read, naming the file: here
// under a limit the test sets.
TEST_F(FileBufferTest, RefusesAFileLargerThanTheLimit)
{
    const std::string bytes = sampleBytes(10000);
    const std::filesystem::path& path = write(bytes);
    {
        const readablefilesize::LimitForTests limit(bytes.size() - 1);
        try {
            FileBuffer{path};
            ADD_FAILURE() << "read past the limit";
        } catch (const FileReadError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_NE(std::string(error.what()).find("is too large to open"), std::string::npos) << error.what();
        }
    }
    const readablefilesize::LimitForTests limit(bytes.size());
    EXPECT_TRUE(FileBuffer(path).bytes() == bytes);
}

// What keeps coming after the size the file had at its start (a file that grows, or one that
// tells no size) is held to the same limit.
TEST_F(FileBufferTest, RefusesWhatGrowsPastTheLimitWhileItIsRead)
{
    const std::filesystem::path fifo = path_.string() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Open for writing and reading: the pipe holds the bytes, and the read never meets an end.
    const int end = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(end, 0);
    const std::string bytes = sampleBytes(32 * 1024);
    ASSERT_EQ(::write(end, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    const readablefilesize::LimitForTests limit(8 * 1024);
    EXPECT_THROW(FileBuffer{fifo}, FileReadError);
    ::close(end);
    std::filesystem::remove(fifo);
}

} // namespace
