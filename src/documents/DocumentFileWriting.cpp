#include "documents/DocumentFileWriting.h"

#include "documents/FileError.h"
#include "files/writing/WriteFailures.h"

#include <exception>

FileStatus writeDocumentFile(const std::filesystem::path& path, const std::function<void(const ByteSink& sink)>& write,
                             const FileWriteOptions& options)
{
    try {
        return writeFileReplacing(path, write, options);
    } catch (const FileWriteError&) {
        throw FileError::writeFailure(std::current_exception());
    }
}
