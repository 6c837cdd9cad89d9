#pragma once

#include "documents/DocumentExporter.h"
#include "documents/DocumentImporter.h"
#include "documents/FileError.h"
#include "documents/FileWriting.h"
#include "settings/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <unistd.h>

// A folder of the test's own, removed with the value.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "documents-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The problem a failed write names (WriteProblem::other for a failure that is no
// FileWriteError), or none when it wrote the file.
inline std::optional<WriteProblem> problemOfWrite(const std::function<void()>& write)
{
    try {
        write();
    } catch (const FileError& error) {
        try {
            std::rethrow_exception(error.underlyingError());
        } catch (const FileWriteError& writeError) {
            return writeError.problem();
        } catch (...) {
        }
        return WriteProblem::other;
    }
    return std::nullopt;
}

// Settings of their own, with unpadded Markdown tables unless a test says otherwise.
inline AppSettings testSettings(bool alignPipes = false)
{
    auto store = std::make_shared<InMemorySettingsStore>();
    store->setValue("AlignPipesMarkdown", alignPipes);
    return AppSettings(store);
}

// The configuration with which a document read from a file is saved.
inline SerializerConfiguration configurationOf(const ImportedDocument& imported)
{
    return {imported.encoding, imported.csvDelimiterCharacter, imported.lineEnds};
}

// Reads the bytes as a file of the type and saves the document unchanged.
inline std::string savedUnchanged(DocumentType type, const std::string& bytes, const AppSettings& settings = testSettings())
{
    const ImportedDocument imported = DocumentImporter().importDocument(bytes, type);
    return DocumentExporter(settings).data(type, DocumentState(imported.document), configurationOf(imported), std::nullopt);
}

// ASCII text as UTF-16 or UTF-32 with its byte-order mark.
inline std::string wideASCII(const std::string& text, std::size_t width, bool bigEndian)
{
    std::string bytes;
    const auto unit = [&](unsigned value) {
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            bytes.push_back(char((value >> shift) & 0xFF));
        }
    };
    unit(0xFEFF);
    for (unsigned char c : text)
        unit(c);
    return bytes;
}
