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

TEST_F(FileReadingTest, ReportsTextThatIsNotInTheEncodingItsMarkNames)
{
    EXPECT_THROW(readTextFile(write("\xFF\xFE" "a")), TextDecodingError);
}

} // namespace
