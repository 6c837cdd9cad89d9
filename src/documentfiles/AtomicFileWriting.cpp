#include "documentfiles/AtomicFileWriting.h"

OpenedFile::Status writeFileAtomically(const std::filesystem::path& path,
                                 const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                                 std::optional<FileIdentity> readFile)
{
    FileWriteOptions options;
    options.nonRegular = NonRegularFiles::refuse;
    options.readFile = readFile;
    return writeFileReplacing(path, write, options);
}
