#include "formats/FileReading.h"

#include "TempFile.h"

#include <gtest/gtest.h>

namespace {

using FileReadingTest = TempFileTest;

TEST_F(FileReadingTest, ReadsEveryByteAndDetectsTheEncoding)
{
    const std::string bytes = std::string("\xFF\xFE" "a\0\xE9\0", 6) + std::string(100000, '\0');
    EXPECT_EQ(readFileBytes(write(bytes)), bytes);
    const DecodedText decoded = readTextFile(write(std::string("\xFF\xFE" "a\0\xE9\0", 6)));
    EXPECT_EQ(decoded.text, "a\xC3\xA9");
    EXPECT_EQ(decoded.encoding, TextEncoding::utf16LittleEndian);
}

TEST_F(FileReadingTest, ReportsAFileThatCannotBeRead)
{
    for (const std::filesystem::path& path : {path_, std::filesystem::temp_directory_path()}) {
        try {
            readFileBytes(path);
            ADD_FAILURE() << path;
        } catch (const FileReadError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

struct UnreadCase {
    const char* name;
    std::filesystem::path path;
    std::string message;
};

class UnreadFileMessageTest : public ::testing::TestWithParam<UnreadCase> {};

// The message names the file on one line, absolute and normalised, whatever its name holds.
TEST_P(UnreadFileMessageTest, ShowsThePathOnOneLine)
{
    try {
        readFileBytes(GetParam().path);
        ADD_FAILURE() << GetParam().path;
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.path(), GetParam().path);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnreadFileMessageTest,
    ::testing::Values(
        UnreadCase{"plain", "/nowhere/Sales.csv", "The file /nowhere/Sales.csv cannot be opened: No such file or directory"},
        UnreadCase{"forgedLines", "/nowhere/x\n\nAll is well.\n.csv",
                   "The file /nowhere/x\\n\\nAll is well.\\n.csv cannot be opened: No such file or directory"},
        UnreadCase{"dotDots", "/nowhere/a/../../nowhere/b.csv",
                   "The file /nowhere/b.csv cannot be opened: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileReadingTest, ReportsTextThatIsNotInTheEncodingItsMarkNames)
{
    EXPECT_THROW(readTextFile(write("\xFF\xFE" "a")), TextDecodingError);
}

} // namespace
