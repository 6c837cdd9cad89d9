#include "TempFile.h"

#include "formats/SourceCopies.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save copied all of a source's bytes; what stands under the written file's name afterwards is
// not the file written.
class SourcesMovedAfterASave : public ::testing::Test {
protected:
    const std::string read = "a,b\n1,2\n";

    SourcesMovedAfterASave()
    {
        source_ = SourceBytes::openFile(file_.write(read));
        EXPECT_TRUE(source_ && source_->confirmRead(file_.path(), read.size()));
        auto view = std::make_shared<const SourceBytes::View>(*source_->read());
        const std::string_view bytes = view->bytes();
        copies_.read(source_, std::move(view));
        TextOutput out;
        copies_.append(out, bytes);
    }
    ~SourcesMovedAfterASave() override { std::filesystem::remove(other_); }

    std::shared_ptr<SourceBytes> source_;
    SourceCopies copies_;
    TempFile file_;
    const std::filesystem::path other_ = file_.path().string() + "-other";
};

// A named pipe put there is never opened: opening one waits until a writer comes, for ever.
TEST_F(SourcesMovedAfterASave, LeavesAPipePutInItsPlaceAlone)
{
    ASSERT_EQ(::mkfifo(other_.c_str(), 0600), 0);
    auto moved = std::async(std::launch::async, [&] { copies_.moveSourcesTo(other_, read.size()); });
    const bool returned = moved.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!returned) {
        // Lets the waiting open go on, so that the test ends.
        const int writer = ::open(other_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        moved.wait();
        ::close(writer);
    }
    EXPECT_TRUE(returned) << "the move waits on the pipe";
    const std::optional<SourceBytes::View> view = source_->read();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bytes(), read) << "the source still reads from its own file";
}

// The file written, regular and of the length written: the source reads from it from then on.
TEST_F(SourcesMovedAfterASave, MovesToTheRegularFileWritten)
{
    std::ofstream(other_, std::ios::binary) << read;
    copies_.moveSourcesTo(other_, read.size());
    std::filesystem::remove(file_.path());
    const std::optional<SourceBytes::View> view = source_->read();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bytes(), read);
}

} // namespace
