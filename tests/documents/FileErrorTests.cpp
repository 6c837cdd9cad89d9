#include "documents/FileError.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

struct FileErrorCase {
    const char* name;
    FileError error;
    int code;
    std::string description;
    std::map<std::string, std::string> extraInfo;
};

const FileErrorCase fileErrorCases[] = {
    {"unsupported format", FileError::unsupportedFileFormat("Foo"), 1,
     "The file format 'Foo' cannot be read or is not supported.", {{"format", "Foo"}}},
    {"unsupported format without a name", FileError::unsupportedFileFormat(""), 1,
     "The file format '' cannot be read or is not supported.", {{"format", ""}}},
    {"invalid contents", FileError::invalidContents(), 2, "Invalid file contents", {}},
    {"invalid clipboard contents", FileError::invalidClipboardContents(), 3, "Invalid clipboard contents", {}},
    {"serialization failure", FileError::serializationFailure(), 4,
     "Transforming the table to data failed (serialization failure)", {}},
    {"write failure", FileError::writeFailure(std::make_exception_ptr(std::runtime_error("disk full"))), 5,
     "Writing data failed: disk full", {{errorinfokeys::underlyingError, "disk full"}}},
    {"inferring the format failed", FileError::inferringFormatFailed("com.example.x", "net.daringfireball.markdown"), 6,
     "Inferring file format failed for 'com.example.x', falling back to 'net.daringfireball.markdown'.",
     {{"failedWith", "com.example.x"}, {"fallingBackTo", "net.daringfireball.markdown"}}},
};

class FileErrors : public testing::TestWithParam<FileErrorCase> {};

TEST_P(FileErrors, carryTheirCodeDescriptionAndUserInfo)
{
    const FileErrorCase& c = GetParam();
    EXPECT_EQ(c.error.description(), c.description);
    EXPECT_STREQ(c.error.what(), c.description.c_str());
    const DomainError domainError = c.error.domainError();
    EXPECT_EQ(domainError.domain, "de.brevanholt.coravelle.file-error");
    EXPECT_EQ(domainError.code, c.code);
    EXPECT_EQ(domainError.localizedDescription(), c.description);
    std::map<std::string, std::string> expectedInfo = c.extraInfo;
    expectedInfo[errorinfokeys::localizedDescription] = c.description;
    EXPECT_EQ(domainError.userInfo, expectedInfo);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileErrors, testing::ValuesIn(fileErrorCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(FileErrorWriteFailure, keepsTheUnderlyingError)
{
    const FileError error = FileError::writeFailure(std::make_exception_ptr(std::runtime_error("disk full")));
    EXPECT_THROW(std::rethrow_exception(error.underlyingError()), std::runtime_error);
}

} // namespace
