#include "files/FileBuffer.h"

#include "files/FileReadError.h"
#include "files/ReadableFileSize.h"

#include "TempFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// Page faults the process takes inside system calls from here on (the calling thread and the
// threads it starts): all its faults, as the system counts them, less those its own code raised,
// as the performance counters count them. None where the system lets the process count no faults.
class FaultsInsideSystemCalls {
public:
    static std::optional<FaultsInsideSystemCalls> start()
    {
        perf_event_attr attributes{};
        attributes.size = sizeof attributes;
        attributes.type = PERF_TYPE_SOFTWARE;
        attributes.config = PERF_COUNT_SW_PAGE_FAULTS;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        attributes.inherit = 1;
        const int counter = int(::syscall(SYS_perf_event_open, &attributes, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
        if (counter < 0)
            return std::nullopt;
        return FaultsInsideSystemCalls(counter);
    }
    FaultsInsideSystemCalls(FaultsInsideSystemCalls&& other) noexcept
        : counter_(std::exchange(other.counter_, -1)), faultsAtStart_(other.faultsAtStart_)
    {
    }
    FaultsInsideSystemCalls& operator=(FaultsInsideSystemCalls&&) = delete;
    ~FaultsInsideSystemCalls()
    {
        if (counter_ >= 0)
            ::close(counter_);
    }
    long count() const
    {
        std::uint64_t ownFaults = 0;
        if (::read(counter_, &ownFaults, sizeof ownFaults) != ssize_t(sizeof ownFaults))
            return -1;
        return processFaults() - faultsAtStart_ - long(ownFaults);
    }

private:
    explicit FaultsInsideSystemCalls(int counter) : counter_(counter), faultsAtStart_(processFaults()) {}
    static long processFaults()
    {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }

    int counter_;
    long faultsAtStart_;
};

// A page fault raised inside a read call holds the lock of the process's whole memory map, which
// every other thread's allocation, mapping and new thread then waits for: on a busy machine the
// windows stopped answering for seconds while a large file was read. The buffer's fresh pages are
// faulted in by the reading code itself (which takes the lock of the buffer's mapping alone), so
// that the read calls find them in place. Both ways a file is read: in one pass on the calling
// thread, and in parts on several threads.
TEST_F(FileBufferTest, TheReadCallsFindTheBuffersPagesInPlace)
{
    for (const std::size_t size : {std::size_t(6) << 20, std::size_t(20) << 20}) {
        const std::filesystem::path& path = write(sampleBytes(size));
        std::optional<FaultsInsideSystemCalls> faults = FaultsInsideSystemCalls::start();
        if (!faults)
            GTEST_SKIP() << "the system lets this process count no page faults: " << std::strerror(errno);
        const FileBuffer buffer(path);
        const long inside = faults->count();
        EXPECT_EQ(buffer.bytes().size(), size);
        // Thousands of pages are read into; the calls around the read (opening the file, starting
        // threads) may fault a page or two.
        EXPECT_LT(inside, 16) << size;
    }
}

} // namespace
