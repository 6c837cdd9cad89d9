#include "DocumentsTestSupport.h"

#include "documents/FileError.h"
#include "documents/FileWriting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

std::string contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t entries(const std::filesystem::path& folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(FileWriting, replacesTheFileWholeAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.csv";
    std::ofstream(path) << "old text that is longer";
    ::chmod(path.c_str(), 0640);
    writeFileReplacing(path, [](const ExportsDocument::ByteSink& sink) {
        sink("a,b\n");
        sink("1,2\n");
    });
    EXPECT_EQ(contents(path), "a,b\n1,2\n");
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(FileWriting, leavesTheFileAsItWasWhenTheWriterFails)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.csv";
    std::ofstream(path) << "old";
    EXPECT_THROW(writeFileReplacing(path,
                                    [](const ExportsDocument::ByteSink& sink) {
                                        sink("half of it");
                                        throw FileError::serializationFailure();
                                    }),
                 FileError);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(FileWriting, createsANewFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "new.json";
    writeFileReplacing(path, [](const ExportsDocument::ByteSink& sink) { sink("[]"); });
    EXPECT_EQ(contents(path), "[]");
}

TEST(FileWriting, failsWithAWriteFailureWhereNoFileCanBeMade)
{
    TempFolder folder;
    try {
        writeFileReplacing(folder.path() / "missing" / "new.json", [](const ExportsDocument::ByteSink& sink) { sink("[]"); });
        ADD_FAILURE() << "written";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorCase(), FileError::Case::writeFailure);
        EXPECT_EQ(error.domainError().code, 5);
    }
}

TEST(FileWriting, writesADeviceInPlace)
{
    writeFileReplacing("/dev/null", [](const ExportsDocument::ByteSink& sink) { sink("nothing"); });
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

} // namespace
