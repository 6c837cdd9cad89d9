#pragma once

#include "documentfiles/DocumentAlerts.h"
#include "files/writing/FileWriting.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// One entry of a file dialog's type list: the files of one document type.
struct FileFilter {
    std::string typeName;
    std::string description;
    std::vector<std::string> extensions;
};

// A file the user chose, with the type of the filter chosen with it. A name chosen to save
// under also carries what stood under it as it was chosen (no file, or the file the user chose
// to replace): a write that comes later, after an option sheet or a wait, replaces that alone.
struct ChosenFile {
    std::filesystem::path path;
    std::string typeName;
    std::optional<SeenOnDisk> seen = std::nullopt;
};

// What a save dialog offers: the types, the one selected at first (the document's own; the
// first one when none is given or it is not offered) and the name and folder it suggests.
// `nameWritten` tells the file that a name and filter will be written as (an extension may be
// added): the dialog asks before replacing that file, not only the one named.
struct SaveLocationRequest {
    std::vector<FileFilter> filters;
    std::string selectedTypeName;
    std::filesystem::path suggestedPath;
    std::function<std::filesystem::path(const ChosenFile& chosen)> nameWritten;
    // The dialog's title; the platform's own for saving when empty.
    std::string title;
};

// The questions the documents put to the user and the file dialogs they show, each modal to
// the given window (to the application without one). Each returns at once: the answer comes
// to the continuation from the event loop once the user has given it (tests answer before
// returning), so nothing runs inside a nested event loop while the question is up.
class AsksUser {
public:
    // The index of the button chosen, or none when the alert was closed without one.
    using Answered = std::function<void(std::optional<std::size_t> button)>;
    using SaveLocationChosen = std::function<void(std::optional<ChosenFile> chosen)>;
    using FilesChosen = std::function<void(std::vector<ChosenFile> chosen)>;

    virtual ~AsksUser() = default;
    virtual void ask(const DocumentAlert& alert, QWidget* window, Answered answered) = 0;
    virtual void chooseSaveLocation(QWidget* window, const SaveLocationRequest& request, SaveLocationChosen chosen) = 0;
    virtual void chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters, FilesChosen chosen) = 0;
};

// The answer of a two-button question.
inline AlertAnswer answerOf(const std::optional<std::size_t>& button)
{
    if (!button)
        return AlertAnswer::none;
    return *button == 0 ? AlertAnswer::firstButton : *button == 1 ? AlertAnswer::secondButton : AlertAnswer::none;
}

// Asks with message boxes and Qt's file dialogs, opened with open(): window-modal where there is
// a window. The title of each alert's window is its message.
class DialogsAskUser : public AsksUser {
public:
    void ask(const DocumentAlert& alert, QWidget* window, Answered answered) override;
    void chooseSaveLocation(QWidget* window, const SaveLocationRequest& request, SaveLocationChosen chosen) override;
    void chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters, FilesChosen chosen) override;
};

// The dialog's filter text of a filter: "Markdown (*.md *.markdown)".
std::string filterText(const FileFilter& filter);
