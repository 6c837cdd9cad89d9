#include "TempFile.h"

#include "formats/SourceBytes.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Bytes read from one file, then moved to a second one that holds two runs of them in another
// order ("CCC" and "AAAA"); the rest ("-bb-") is held in memory.
class MovedSource : public ::testing::Test {
protected:
    const std::string read = "AAAA-bb-CCC";
    const std::string written = "xCCCyyAAAAz";

    std::shared_ptr<SourceBytes> readSource()
    {
        std::shared_ptr<SourceBytes> source = SourceBytes::openFile(first.write(read));
        EXPECT_TRUE(source && source->confirmRead(first.path(), read.size()));
        return source;
    }
    ~MovedSource() override { std::filesystem::remove(second); }

    // The second file, holding `bytes`, open.
    std::shared_ptr<const SourceBytes::OpenFile> secondFile(const std::string& bytes)
    {
        std::ofstream(second, std::ios::binary) << bytes;
        return std::make_shared<const SourceBytes::OpenFile>(::open(second.c_str(), O_RDONLY | O_CLOEXEC));
    }
    bool moveTo(const SourceBytes& source, std::string_view bytes)
    {
        return source.moveTo(secondFile(written), written.size(), {{8, 1, 3}, {0, 6, 4}}, bytes);
    }
    static std::optional<std::string> bytesOf(const SourceBytes& source)
    {
        const std::optional<SourceBytes::View> view = source.read();
        return view ? std::optional<std::string>(view->bytes()) : std::nullopt;
    }

    TempFile first;
    const std::filesystem::path second = first.path().string() + "-written";
};

TEST_F(MovedSource, ReadsWhatWasReadFromTheNewFileAndMemory)
{
    const std::shared_ptr<SourceBytes> source = readSource();
    ASSERT_TRUE(moveTo(*source, read));
    std::filesystem::remove(first.path());
    EXPECT_EQ(bytesOf(*source), read);
}

// Another program's change to the new file is never taken for the bytes read.
struct LaterChange {
    const char* name;
    std::string fileThen;
};

class MovedSourceChanged : public MovedSource, public ::testing::WithParamInterface<LaterChange> {};

TEST_P(MovedSourceChanged, ServesNothing)
{
    const std::shared_ptr<SourceBytes> source = readSource();
    ASSERT_TRUE(moveTo(*source, read));
    std::ofstream(second, std::ios::binary) << GetParam().fileThen;
    EXPECT_EQ(bytesOf(*source), std::nullopt);
}

const LaterChange laterChanges[] = {
    {"a copied byte changed, same size", "xCCCyyAAbAz"},
    {"cut short", "xCCCyyAA"},
    {"longer", "xCCCyyAAAAzz"},
};

INSTANTIATE_TEST_SUITE_P(Files, MovedSourceChanged, ::testing::ValuesIn(laterChanges),
                         [](const auto& info) { return ::testing::PrintToString(info.index); });

TEST_F(MovedSource, RefusesRunsOutsideEitherFile)
{
    const std::shared_ptr<SourceBytes> source = readSource();
    const auto file = secondFile(written);
    EXPECT_FALSE(source->moveTo(file, written.size(), {{9, 1, 3}}, read));
    EXPECT_FALSE(source->moveTo(file, written.size(), {{0, 9, 4}}, read));
    EXPECT_EQ(bytesOf(*source), read);
}

// More than memory may hold of what the save did not copy: the source keeps its file.
TEST(SourceBytesMove, KeepsItsFileWhenTheRestIsLarge)
{
    TempFile file;
    const std::string bytes(std::size_t(SourceBytes::restHeldInMemory) + 10, 'r');
    const std::shared_ptr<SourceBytes> source = SourceBytes::openFile(file.write(bytes));
    ASSERT_TRUE(source->confirmRead(file.path(), bytes.size()));
    auto other = std::make_shared<const SourceBytes::OpenFile>(::open(file.path().c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(source->moveTo(other, bytes.size(), {{0, 0, 5}}, bytes));
    const std::optional<SourceBytes::View> view = source->read();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bytes(), bytes);
}

} // namespace
