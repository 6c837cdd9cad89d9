#pragma once

#include "urlcommands/FileOpenConsent.h"
#include "urlcommands/StringAction.h"
#include "urlcommands/URLSchemeBasedSelection.h"

#include "settings/SettingsStore.h"

#include <filesystem>
#include <memory>

// What an open command needs of the application's windows and of the user.
class URLDocumentOpener {
public:
    using Answered = std::function<void(bool agreed)>;

    virtual ~URLDocumentOpener() = default;
    // True when a window shows the file already.
    virtual bool isOpen(const std::filesystem::path& file) const = 0;
    // Puts the question to the user and returns at once; `answered` hears once whether they
    // agree, when they have answered.
    virtual void confirm(const std::string& question, Answered answered) = 0;
    // Opens the file, or brings its window forward, and applies the selection once it shows;
    // reports its own failures.
    virtual void open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection) = 0;
    // Tells the user that the file cannot be opened, and why, as for a file named at start.
    virtual void refuse(const std::filesystem::path& file) = 0;
};

// Regular files only, following symbolic links: no folder, FIFO or device; and no path into
// the process file system (/dev/fd/3, /proc/self/fd/3), which would name what this process
// holds, never the requesting program's file.
bool isFileToOpenOnDisk(const std::filesystem::path& file);

// Carries out the URL commands the program knows; everything else is ignored without a word:
//   open/<any>/<any>?path=<absolute path>[&table=<n>][&row=<n>][&column=<n>]
//       opens a regular file, asking the user first unless it is open already or they were
//       asked about it before in this session; it opens once they agree, and requests that
//       come meanwhile wait for their answer rather than ask again. A path to anything else -
//       missing, a folder, a pipe, a device, a path into the process file system - is told
//       about, unasked;
//   preference/<key>/set/<value>, preference/<key>/delete
//       for the three HTML export settings; a value is stored only when the HTML export
//       would use it as it stands.
// Module, subject and verb are matched in any case; query names, the path and the value as
// written.
class URLActionDispatch {
public:
    using FileCheck = std::function<bool(const std::filesystem::path&)>;

    URLActionDispatch(std::shared_ptr<SettingsStore> settings, URLDocumentOpener& opener,
                      FileCheck isFileToOpen = isFileToOpenOnDisk)
        : settings_(std::move(settings)), opener_(opener), isFileToOpen_(std::move(isFileToOpen)),
          consent_([this](const std::string& question, FileOpenConsent::Decided answered) {
              opener_.confirm(question, std::move(answered));
          })
    {
    }

    void handleURLAction(const StringAction& action);
    // The open command, given the payload of the action as received.
    void openDocument(const std::optional<Payload>& queryItems);

    static const Module& openModule();

private:
    std::shared_ptr<SettingsStore> settings_;
    URLDocumentOpener& opener_;
    FileCheck isFileToOpen_;
    FileOpenConsent consent_;
};

// A class prefix set from outside is kept to this many characters at most.
inline constexpr std::size_t longestURLCellPrefix = 64;
