#include "documentfiles/FileFailures.h"

#include "documents/FileError.h"
#include "documents/WriteProblemText.h"
#include "files/FileReadError.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"
#include "formats/CSVReader.h"
#include "formats/TextDecoding.h"
#include "formats/json/JSONParseError.h"
#include "utilities/Localized.h"
#include "utilities/VisibleText.h"

namespace {

// The reason a write failed, with the advice that fits the operation.
std::string writeFailureText(const WriteProblemText& text, FileOperation operation)
{
    if (operation == FileOperation::restoring)
        return text.problem + " " +
            localized("failure.restore.advice",
                      "The copy from before the save is kept, and you are asked again whether to restore it.");
    const std::string& advice = operation == FileOperation::exporting        ? text.exportAdvice
        : operation == FileOperation::savingAs && !text.saveAsAdvice.empty() ? text.saveAsAdvice
                                                                             : text.saveAdvice;
    return advice.empty() ? text.problem : text.problem + " " + advice;
}

std::optional<std::string> reasonOf(const std::exception_ptr& error, FileOperation operation)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileError& fileError) {
        if (fileError.errorCase() != FileError::Case::writeFailure || !fileError.underlyingError())
            return std::nullopt;
        return reasonOf(fileError.underlyingError(), operation);
    } catch (const FileWriteError& writeError) {
        if (operation == FileOperation::exporting && writeError.problem() == WriteProblem::changedWhileSaving
            && writeError.inTheWay() && writeError.inTheWay()->type == std::filesystem::file_type::directory)
            return localized("failure.export.folderPutMeanwhile",
                             "After you chose its name, another program put a folder under it. The export was not "
                             "written, and that folder is left as it is. Choose another name.");
        if (operation == FileOperation::exporting && writeError.problem() == WriteProblem::changedWhileSaving)
            return localized("failure.export.changedWhileSaving",
                             "After you chose its name, another program put a file under it. The export was not "
                             "written, and that file is left as it is. Export again to replace it, or choose "
                             "another name.");
        const std::optional<WriteProblemText> text = writeProblemText(writeError);
        if (!text)
            return std::nullopt;
        return writeFailureText(*text, operation);
    } catch (const FileReadError& readError) {
        return std::string(readError.what());
    } catch (const json::JSONParseError& parseError) {
        return std::string(parseError.what());
    } catch (const CSVParseError& parseError) {
        return std::string(parseError.what());
    } catch (const TextDecodingError& decodingError) {
        return std::string(decodingError.what());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<DocumentAlert> fileFailureAlert(const std::exception_ptr& error, FileOperation operation,
                                              const std::filesystem::path& file)
{
    std::optional<std::string> reason = reasonOf(error, operation);
    if (!reason)
        return std::nullopt;
    const std::string name = visibletext::shownFileName(file);
    std::string title;
    switch (operation) {
    case FileOperation::opening:
        title = localizedNaming("failure.open.title", "The file \u201C%@\u201D couldn\u2019t be opened.", name);
        break;
    case FileOperation::reloading:
        title = localizedNaming("failure.reload.title", "The file \u201C%@\u201D couldn\u2019t be reloaded.", name);
        break;
    case FileOperation::saving:
    case FileOperation::savingAs:
        title = localizedNaming("failure.save.title", "The document \u201C%@\u201D couldn\u2019t be saved.", name);
        break;
    case FileOperation::exporting:
        title = localizedNaming("failure.export.title", "The table wasn\u2019t exported to \u201C%@\u201D.", name);
        break;
    case FileOperation::restoring:
        title = localizedNaming("failure.restore.title", "The file \u201C%@\u201D wasn\u2019t restored.", name);
        break;
    }
    return DocumentAlert{DocumentAlert::Style::warning, std::move(title), std::move(*reason), {"OK"}, 0};
}

std::optional<WriteProblem> writeProblemOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileError& fileError) {
        if (fileError.errorCase() != FileError::Case::writeFailure || !fileError.underlyingError())
            return std::nullopt;
        return writeProblemOf(fileError.underlyingError());
    } catch (const FileWriteError& writeError) {
        return writeError.problem();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> writeProblemDescription(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileError& fileError) {
        if (fileError.errorCase() != FileError::Case::writeFailure || !fileError.underlyingError())
            return std::nullopt;
        return writeProblemDescription(fileError.underlyingError());
    } catch (const FileWriteError& writeError) {
        if (std::optional<WriteProblemText> text = writeProblemText(writeError))
            return std::move(text->problem);
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}
