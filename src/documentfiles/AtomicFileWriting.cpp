#include "documentfiles/AtomicFileWriting.h"

#include "documents/FileError.h"

#include <QSaveFile>

#include <stdexcept>
#include <sys/stat.h>

namespace {

[[noreturn]] void failWriting(const std::filesystem::path& path, const std::string& reason)
{
    throw FileError::writeFailure(
        std::make_exception_ptr(std::runtime_error("The file " + path.string() + " cannot be written: " + reason)));
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const ExportsDocument::ByteSink& sink)>& write)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        failWriting(path, "it is not a regular file");

    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly))
        failWriting(path, file.errorString().toStdString());
    try {
        write([&](std::string_view bytes) {
            if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
                failWriting(path, file.errorString().toStdString());
        });
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        failWriting(path, file.errorString().toStdString());
}
