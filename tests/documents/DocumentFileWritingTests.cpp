#include "DocumentsTestSupport.h"

#include "documents/DocumentFileWriting.h"
#include "documents/FileError.h"
#include "files/writing/WriteFailures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Every write names a records folder: none of these rewrites a file in place.
FileWriteOptions withRecordsIn(const TempFolder& folder) { return {.recordsFolder = folder.path() / "saves"}; }

std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

// A document's file that cannot be written fails as the documents' other file errors do, with
// the writer's reason inside for the alert to tell.
TEST(DocumentFileWriting, aFailureToWriteIsAWriteFailureWithTheWritersReasonInside)
{
    TempFolder folder;
    try {
        writeDocumentFile(folder.path() / "missing" / "new.json", [](const ByteSink& sink) { sink("[]"); },
                          withRecordsIn(folder));
        ADD_FAILURE() << "written";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorCase(), FileError::Case::writeFailure);
        EXPECT_EQ(error.domainError().code, 5);
        EXPECT_NE(error.description().find("new.json"), std::string::npos) << error.description();
        try {
            std::rethrow_exception(error.underlyingError());
        } catch (const FileWriteError& writeError) {
            EXPECT_EQ(writeError.problem(), WriteProblem::missingFolder);
        } catch (...) {
            ADD_FAILURE() << "another error inside";
        }
    }
}

// The document's own errors, such as text its encoding cannot hold, reach the caller as they are.
TEST(DocumentFileWriting, whatTheDocumentsTextThrowsPassesOnUnchanged)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.csv";
    std::ofstream(path) << "old";
    try {
        writeDocumentFile(path, [](const ByteSink& sink) {
            sink("half of it");
            throw FileError::serializationFailure();
        }, withRecordsIn(folder));
        ADD_FAILURE() << "written";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorCase(), FileError::Case::serializationFailure);
    }
    EXPECT_EQ(contents(path), "old");
}

TEST(DocumentFileWriting, writesTheFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "new.json";
    writeDocumentFile(path, [](const ByteSink& sink) { sink("[]"); }, withRecordsIn(folder));
    EXPECT_EQ(contents(path), "[]");
}
