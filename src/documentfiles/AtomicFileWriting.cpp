#include "documentfiles/AtomicFileWriting.h"

FileStatus writeFileAtomically(const std::filesystem::path& path,
                                 const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                                 std::optional<FileStatus> readFile)
{
    FileWriteOptions options;
    options.nonRegular = NonRegularFiles::refuse;
    options.readFile = readFile;
    return writeFileReplacing(path, write, options);
}
