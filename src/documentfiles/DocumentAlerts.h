#pragma once

#include "utilities/Localized.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A question or notice of the document and file operations, ready to be shown modally. The
// buttons are in the order shown; the first is the default (Return picks it). Escape picks
// `escapeButton`; without one it closes the alert without a choice where `escapeCloses`, and
// does nothing otherwise.
struct DocumentAlert {
    enum class Style { warning, informational };

    Style style = Style::warning;
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    std::optional<std::size_t> escapeButton;
    bool escapeCloses = false;
    // Shown on the program's own account (a change another program made, an autosave), not in
    // answer to what the user just did: where the user types in another of the program's
    // windows, the keyboard stays there until the user goes to the alert's window.
    bool shownOnItsOwn = false;
};

// The answers of the two-button questions: the first button, the second, or neither (closed
// without a choice).
enum class AlertAnswer { firstButton, secondButton, none };

// "Ignore File Changes" or "Reload File"; Escape closes it without a choice, which neither
// ignores nor reloads.
DocumentAlert reloadAlert();
// "Save and Open" or "Continue Without Saving"; Escape does neither.
DocumentAlert unsavedChangesAlert();
// "Save and Open" or "Ignore"; Escape ignores.
DocumentAlert notSavedAlert();
// The wizard's "OK" notice with the caller's text as it stands.
DocumentAlert tableCreationFailedAlert(const std::string& message);
DocumentAlert markdownTableNotFoundAlert();
// A rewrite of the file over itself that never ended: "Restore Copy" (from before the save) or
// "Keep File As It Is", which keeps the copy in the folder named; Escape does neither. The file's
// name is shown as plain text, on one line.
DocumentAlert unfinishedSaveAlert(const std::filesystem::path& file, const std::filesystem::path& keptFolder);
// A rewrite of the file over itself that never ended, whose copy from before the save is gone
// since: nothing was written, the file stays as it is. "OK". The name is shown as plain text, on
// one line.
DocumentAlert copyGoneSinceSaveAlert(const std::filesystem::path& file);
// A rewrite of the file over itself that never ended, where the file is there but cannot be read:
// nothing is written or moved, the copy from before the save stays where it is, and the question
// comes again once the file can be read. "OK". The name is shown as plain text, on one line.
DocumentAlert unreadableSinceSaveAlert(const std::filesystem::path& file);
// "Restore Copy" refused: the file's name leads to another file than the one the save wrote over,
// which is left as it is; says where the copy from before the save is kept. "OK" or "Open Copy";
// Escape is OK. Name and path are shown as plain text, on one line.
DocumentAlert restoreRefusedAlert(const std::filesystem::path& file, const std::filesystem::path& copy);
// "Restore Copy" failed as the copy was written back: another program changed the file or put
// something else under its name meanwhile, so it may hold neither version; says where the copy
// from before the save is kept. "OK" or "Open Copy"; Escape is OK. Name and path are shown as
// plain text, on one line.
DocumentAlert restoreOverwrittenAlert(const std::filesystem::path& file, const std::filesystem::path& copy);
// "Restore Copy" failed for `reason` (the writer's words; empty where it has none), and the file
// is no longer as a stopped save or restore leaves it: it stays as it is, and may hold parts of
// two versions; says where the copy from before the save is kept. "OK" or "Open Copy"; Escape is
// OK. Name and path are shown as plain text, on one line.
DocumentAlert restoreFailedAlert(const std::filesystem::path& file, const std::string& reason,
                                 const std::filesystem::path& copy);
// A save that wrote the file over itself failed for a change another program made meanwhile (told
// as it happened), and its copy from before the save could not be put with the kept copies then:
// says where the copy is kept now. "OK" or "Open Copy"; Escape is OK. Name and path are shown as
// plain text, on one line.
DocumentAlert copyOfFailedSaveKeptAlert(const std::filesystem::path& file, const std::filesystem::path& copy);
// A rewrite of the file over itself that never ended, where another file has been put under the
// name since: that file stays; says where the copy from before the save is kept. "Keep File As It
// Is" or "Open Copy"; Escape keeps. Names and path are shown as plain text, on one line.
DocumentAlert replacedSinceSaveAlert(const std::filesystem::path& file, const std::filesystem::path& copy);
// A rewrite of the file over itself that never ended, where no file stands under the name any
// more (removed since, or a folder or a pipe put in its place): says where the copy from before
// the save is kept. "OK" or "Open Copy"; Escape is OK. Names and path are shown as plain text, on
// one line.
DocumentAlert removedSinceSaveAlert(const std::filesystem::path& file, const std::filesystem::path& copy);
// The record of a rewrite in place that never ended does not read: no file was changed; says
// where the record and the copy from before that save (where it had one) are kept. "OK".
DocumentAlert unreadSaveRecordAlert(const std::filesystem::path& keptRecord, bool withCopy);
// Closing an edited document that cannot be saved in place: "Save", "Don't Save" or "Cancel";
// Escape cancels. The name is shown as plain text, on one line.
DocumentAlert saveChangesAlert(const std::string& displayName);
// An export aimed at the document's own file, which would replace the document by one table:
// nothing was written; OK. Says what to do instead.
DocumentAlert exportOverOwnFileAlert(const std::filesystem::path& file);
// Export of a document without a table: nothing was written; OK.
DocumentAlert nothingToExportAlert();
