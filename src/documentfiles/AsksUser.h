#pragma once

#include "documentfiles/DocumentAlerts.h"

#include <filesystem>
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

// A file the user chose, with the type of the filter chosen with it.
struct ChosenFile {
    std::filesystem::path path;
    std::string typeName;
};

// The questions the documents put to the user and the file dialogs they show, each modal to
// the given window (to the application without one). Tests answer them without a screen.
class AsksUser {
public:
    virtual ~AsksUser() = default;
    // The index of the button chosen, or none when the alert was closed without one.
    virtual std::optional<std::size_t> ask(const DocumentAlert& alert, QWidget* window) = 0;
    virtual std::optional<ChosenFile> chooseSaveLocation(QWidget* window, const std::vector<FileFilter>& filters,
                                                         const std::filesystem::path& suggestedPath) = 0;
    virtual std::vector<ChosenFile> chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters) = 0;
};

// The answer of a two-button question.
inline AlertAnswer answerOf(const std::optional<std::size_t>& button)
{
    if (!button)
        return AlertAnswer::none;
    return *button == 0 ? AlertAnswer::firstButton : *button == 1 ? AlertAnswer::secondButton : AlertAnswer::none;
}

// Asks with message boxes and Qt's file dialogs.
class DialogsAskUser : public AsksUser {
public:
    std::optional<std::size_t> ask(const DocumentAlert& alert, QWidget* window) override;
    std::optional<ChosenFile> chooseSaveLocation(QWidget* window, const std::vector<FileFilter>& filters,
                                                 const std::filesystem::path& suggestedPath) override;
    std::vector<ChosenFile> chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters) override;
};

// The dialog's filter text of a filter: "Markdown (*.md *.markdown)".
std::string filterText(const FileFilter& filter);
