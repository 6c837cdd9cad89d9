#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Inode {
    dev_t device;
    ino_t number;
    friend bool operator==(const Inode&, const Inode&) = default;
};

Inode inodeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return {status.st_dev, status.st_ino};
}

// How many of the process's descriptors are open on the inode, once the digests of the file on
// disk that the document takes on the thread pool (each opening the file for a moment) are done.
int descriptorsOn(const Inode& inode)
{
    QThreadPool::globalInstance()->waitForDone();
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        struct stat status {};
        if (::stat(entry.path().c_str(), &status) == 0 && Inode{status.st_dev, status.st_ino} == inode)
            ++count;
    }
    return count;
}

void removeRow(TableDocument& document, std::uint64_t row)
{
    document.store().dispatch(StoreAction(TableTargetingAction{TableAction(RemoveRow{Index(row)}), std::nullopt}));
}

// A file in a layout of its own (which writing a row anew would not give back), two edits each
// saved, and the file after each save: the first edit's line changed, then the second's too.
struct LetGoCase {
    const char* name;
    const char* fileName;
    std::string typeName;
    std::string bytes;
    std::uint64_t firstRow;
    std::string firstText;
    std::string afterFirst;
    std::uint64_t secondRow;
    std::string secondText;
    std::string afterSecond;
};

const LetGoCase letGoCases[] = {
    {"csv with spaces after commas", "t.csv", "public.csv", "id, name\n1, Ann\n2, \"Bo\"\n3, Cy\n", 1, "9",
     "id, name\n9,Ann\n2, \"Bo\"\n3, Cy\n", 3, "8", "id, name\n9,Ann\n2, \"Bo\"\n8,Cy\n"},
    {"json an object a line", "t.json", "public.json",
     "[\n\t{\"a\": \"1\", \"b\": \"x\"},\n\t{\"a\": \"2\"},\n\t{\"b\": \"z\", \"a\": \"3\"}\n]", 1, "9",
     "[\n\t{\"a\": \"9\", \"b\": \"x\"},\n\t{\"a\": \"2\"},\n\t{\"b\": \"z\", \"a\": \"3\"}\n]", 3, "8",
     "[\n\t{\"a\": \"9\", \"b\": \"x\"},\n\t{\"a\": \"2\"},\n\t{\"b\": \"z\", \"a\": \"8\"}\n]"},
    {"markdown table in text", "t.md", "net.daringfireball.markdown",
     "# Tool\n\nIntro.\n\n|a|b|\n|---|:---:|\n|1|2|\n|3|4|\n|5|6|\n\nMore.\n", 1, "7",
     "# Tool\n\nIntro.\n\n|a|b|\n|---|:---:|\n|7|2|\n|3|4|\n|5|6|\n\nMore.\n", 3, "8",
     "# Tool\n\nIntro.\n\n|a|b|\n|---|:---:|\n|7|2|\n|3|4|\n|8|6|\n\nMore.\n"},
};

class ReadFileAfterSave : public DocumentFilesTest, public ::testing::WithParamInterface<LetGoCase> {
protected:
    // The file after each save: the first edit, the second, then both undone (back past both saves).
    static std::vector<std::string> savedThroughBothEdits(TableDocument& document, const LetGoCase& c,
                                                          const fs::path& path, const std::function<void()>& afterFirstSave)
    {
        std::vector<std::string> saved;
        const auto save = [&] {
            EXPECT_TRUE(savedAtOnce(document));
            saved.push_back(fileBytes(path));
        };
        changeCell(document, 1, c.firstRow, c.firstText);
        settle();
        save();
        afterFirstSave();
        changeCell(document, 1, c.secondRow, c.secondText);
        settle();
        save();
        document.undoManager().undo();
        document.undoManager().undo();
        save();
        return saved;
    }
};

TEST_P(ReadFileAfterSave, IsLetGoAndLaterSavesStayExact)
{
    const LetGoCase& c = GetParam();
    const fs::path path = file(c.fileName, c.bytes);
    const Inode read = inodeOf(path);
    auto document = openedDocument(path, c.typeName);
    ASSERT_EQ(descriptorsOn(read), 1);
    const std::vector<std::string> saved = savedThroughBothEdits(*document, c, path, [&] {
        EXPECT_FALSE(inodeOf(path) == read) << "the save replaced the file";
        EXPECT_EQ(descriptorsOn(read), 0) << "the replaced file is still open";
    });
    EXPECT_EQ(saved, (std::vector<std::string>{c.afterFirst, c.afterSecond, c.bytes}));
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_P(ReadFileAfterSave, GivesBackARemovedRowAsItWasWritten)
{
    const LetGoCase& c = GetParam();
    const fs::path path = file(c.fileName, c.bytes);
    const Inode read = inodeOf(path);
    auto document = openedDocument(path, c.typeName);
    removeRow(*document, 2);
    settle();
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(descriptorsOn(read), 0);
    document->undoManager().undo();
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(fileBytes(path), c.bytes);
}

// A file with a second link is rewritten in place: the bytes at the places the rows were read
// from are the new file's, and the rows are found at their new places.
TEST_P(ReadFileAfterSave, FollowsTheRowsThroughARewriteInPlace)
{
    const LetGoCase& c = GetParam();
    const fs::path path = file(c.fileName, c.bytes);
    ASSERT_EQ(::link(path.c_str(), (folder() / "second link").c_str()), 0);
    const Inode read = inodeOf(path);
    auto document = openedDocument(path, c.typeName);
    const std::vector<std::string> saved = savedThroughBothEdits(*document, c, path, [&] {
        EXPECT_TRUE(inodeOf(path) == read) << "the save rewrote the file in place";
        EXPECT_EQ(descriptorsOn(read), 1) << "the file is open once, as the file just written";
    });
    EXPECT_EQ(saved, (std::vector<std::string>{c.afterFirst, c.afterSecond, c.bytes}));
    EXPECT_EQ(fileBytes(folder() / "second link"), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFileAfterSave, ::testing::ValuesIn(letGoCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Rows enough to be written on several threads: what each thread copied is found in the new file.
TEST_F(DocumentFilesTest, ALongFileIsLetGoAndItsRowsFoundInTheNewOne)
{
    std::string bytes = "n, half\n";
    for (int row = 1; row <= 20'000; ++row)
        bytes += std::to_string(row) + ", " + std::to_string(row / 2) + (row % 7 == 0 ? "\r\n" : "\n");
    const fs::path path = file("long.csv", bytes);
    const Inode read = inodeOf(path);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 12'345, "edited");
    settle();
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(descriptorsOn(read), 0);
    const Inode first = inodeOf(path);
    removeRow(*document, 5);
    settle();
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(descriptorsOn(first), 0);
    document->undoManager().undo();
    document->undoManager().undo();
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(fileBytes(path), bytes);
}

} // namespace
