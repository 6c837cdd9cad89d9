#include "documentfiles/DocumentAlerts.h"

#include "utilities/Localized.h"
#include "utilities/VisibleText.h"

DocumentAlert reloadAlert()
{
    return {DocumentAlert::Style::warning,
            localized("reload.title", "Reload changed file?"),
            localized("reload.detail", "While reloading you will lose unsaved changes. After ignoring the changes, "
                                       "saving the file may result in losing the changes on disk."),
            {localized("reload.ignore", "Ignore File Changes"), localized("reload.reload", "Reload File")},
            std::nullopt,
            true};
}

DocumentAlert unsavedChangesAlert()
{
    return {DocumentAlert::Style::informational,
            localized("openExternal.unsavedChanges.title", "File Has Unsaved Changes"),
            localized("openExternal.unsavedChanges.detail",
                      "Do you want to save so the external editor shows your current changes?"),
            {localized("openExternal.unsavedChanges.saveAndOpen", "Save and Open"),
             localized("openExternal.unsavedChanges.continue", "Continue Without Saving")},
            std::nullopt};
}

DocumentAlert notSavedAlert()
{
    return {DocumentAlert::Style::informational,
            localized("openExternal.notSaved.title", "File Not Saved"),
            localized("openExternal.notSaved.detail", "You need to save the file first to open it with an external editor."),
            {localized("openExternal.notSaved.saveAndOpen", "Save and Open"),
             localized("openExternal.notSaved.ignore", "Ignore")},
            1};
}

DocumentAlert tableCreationFailedAlert(const std::string& message)
{
    return {DocumentAlert::Style::warning, localized("newdoc.failed.title", "Table Creation Failed"), message, {"OK"}, 0};
}

DocumentAlert markdownTableNotFoundAlert()
{
    return {DocumentAlert::Style::warning,
            localized("alert.nomarkdown.title", "Markdown Table Not Found"),
            localized("alert.nomarkdown.detail",
                      "Your clipboard does not seem to contain recognizable Markdown table syntax. "),
            {localized("alert.nomarkdown.close", "Close")},
            0};
}

DocumentAlert saveChangesAlert(const std::string& displayName)
{
    std::string title = localizedNaming("close.unsaved.title",
                                    "Do you want to save the changes made to the document \u201C%@\u201D?",
                                    visibletext::shownName(displayName));
    return {DocumentAlert::Style::warning,
            std::move(title),
            localized("close.unsaved.detail", "Your changes will be lost if you don\u2019t save them."),
            {localized("close.unsaved.save", "Save"), localized("close.unsaved.dontSave", "Don\u2019t Save"),
             localized("close.unsaved.cancel", "Cancel")},
            2};
}

DocumentAlert unfinishedSaveAlert(const std::filesystem::path& file, const std::filesystem::path& keptFolder)
{
    std::string title = localizedNaming("unfinishedSave.title", "The file \u201C%@\u201D was not saved completely.", visibletext::shownFileName(file));
    return {DocumentAlert::Style::warning,
            std::move(title),
            localizedNaming("unfinishedSave.detail",
                            "The program stopped while it wrote the file over itself, so the file may hold parts of "
                            "two versions. A copy from before the save was kept. Do you want to restore that copy? If "
                            "you keep the file as it is, the copy is kept in the folder \u201C%@\u201D.",
                            visibletext::withVisibleControls(keptFolder.native())),
            {localized("unfinishedSave.restore", "Restore Copy"), localized("unfinishedSave.keep", "Keep File As It Is")},
            std::nullopt};
}

DocumentAlert copyGoneSinceSaveAlert(const std::filesystem::path& file)
{
    return {DocumentAlert::Style::warning,
            localizedNaming("copyGoneSinceSave.title",
                            "The copy of the file \u201C%@\u201D from before its last save is gone.",
                            visibletext::shownFileName(file)),
            localized("copyGoneSinceSave.detail",
                      "The program stopped while it wrote the file over itself, and the copy it kept from before that "
                      "save has been removed since, so it cannot be restored. Nothing was written to the file: it is "
                      "left as it is, and may hold parts of two versions."),
            {"OK"},
            0};
}

DocumentAlert unreadableSinceSaveAlert(const std::filesystem::path& file)
{
    return {DocumentAlert::Style::warning,
            localizedNaming("unreadableSinceSave.title", "The file \u201C%@\u201D can\u2019t be read.",
                            visibletext::shownFileName(file)),
            localized("unreadableSinceSave.detail",
                      "The program stopped while it wrote the file over itself, and the file can\u2019t be read now, "
                      "so it can\u2019t be told whether it holds parts of two versions. Nothing was written to it, and "
                      "the copy from before the save is kept. Once the file can be read, open it again to be asked "
                      "whether to restore that copy."),
            {"OK"},
            0};
}

namespace {

// Says where the copy from before a save is kept, the file under the name being left as it is:
// the first button (Return and Escape too) closes it, "Open Copy" opens the copy. The detail has
// "%@" where the copy's path goes.
DocumentAlert copyKeptAlert(std::string title, const char* detailKey, const char* detail,
                            const std::filesystem::path& copy, std::string closeButton)
{
    return {DocumentAlert::Style::warning,
            std::move(title),
            // In full: the user needs all of it to find the copy.
            localizedNaming(detailKey, detail, visibletext::withVisibleControls(copy.native())),
            {std::move(closeButton), localized("copyKept.openCopy", "Open Copy")},
            0};
}

} // namespace

DocumentAlert restoreRefusedAlert(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    return copyKeptAlert(localizedNaming("restoreRefused.title", "The file \u201C%@\u201D wasn\u2019t restored.",
                                         visibletext::shownFileName(file)),
                         "restoreRefused.detail",
                         "Its name now leads to another file, put there since the save stopped, so nothing was "
                         "written: that file is left as it is. The copy from before the save is kept at "
                         "\u201C%@\u201D.",
                         copy, "OK");
}

DocumentAlert restoreOverwrittenAlert(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    return copyKeptAlert(localizedNaming("restoreRefused.title", "The file \u201C%@\u201D wasn\u2019t restored.",
                                         visibletext::shownFileName(file)),
                         "restoreOverwritten.detail",
                         "While it was being written over, another program changed it or put something else under "
                         "its name: it may hold neither version now, and it was not restored. The copy from before "
                         "the save is kept at \u201C%@\u201D.",
                         copy, "OK");
}

DocumentAlert restoreFailedAlert(const std::filesystem::path& file, const std::string& reason,
                                 const std::filesystem::path& copy)
{
    DocumentAlert alert =
        copyKeptAlert(localizedNaming("restoreRefused.title", "The file \u201C%@\u201D wasn\u2019t restored.",
                                      visibletext::shownFileName(file)),
                      "restoreFailed.detail",
                      "It is left as it is, and may hold parts of two versions. The copy from before the save is "
                      "kept at \u201C%@\u201D.",
                      copy, "OK");
    if (!reason.empty())
        alert.informativeText = reason + " " + alert.informativeText;
    return alert;
}

DocumentAlert copyOfFailedSaveKeptAlert(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    return copyKeptAlert(localizedNaming("failedSaveCopyKept.title",
                                         "The copy of the file \u201C%@\u201D from before a failed save is kept.",
                                         visibletext::shownFileName(file)),
                         "failedSaveCopyKept.detail",
                         "A save of the file failed, as you were told then, because another program changed it "
                         "while it was being written over. The copy from before that save could not be put with "
                         "the other kept copies then. It is kept at \u201C%@\u201D.",
                         copy, "OK");
}

DocumentAlert replacedSinceSaveAlert(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    return copyKeptAlert(localizedNaming("replacedSinceSave.title",
                                         "The file \u201C%@\u201D was replaced since it was last saved.",
                                         visibletext::shownFileName(file)),
                         "replacedSinceSave.detail",
                         "The program stopped while it wrote the file over itself, and another file has been put "
                         "under its name since. That file is left as it is. The copy from before the save is kept "
                         "at \u201C%@\u201D.",
                         copy, localized("replacedSinceSave.keep", "Keep File As It Is"));
}

DocumentAlert removedSinceSaveAlert(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    return copyKeptAlert(localizedNaming("removedSinceSave.title", "The file \u201C%@\u201D was removed since it was last saved.",
                                         visibletext::shownFileName(file)),
                         "removedSinceSave.detail",
                         "The program stopped while it wrote the file over itself, and the file is no longer there. "
                         "The copy from before the save is kept at \u201C%@\u201D.",
                         copy, "OK");
}

DocumentAlert unreadSaveRecordAlert(const std::filesystem::path& keptRecord, bool withCopy)
{
    const std::string folder = visibletext::withVisibleControls(keptRecord.parent_path().native());
    return {DocumentAlert::Style::warning,
            localized("unreadSaveRecord.title", "A record of a save that did not end cannot be read."),
            withCopy ? localizedNaming("unreadSaveRecord.detail",
                                       "The program stopped while it wrote a file over itself, and the record it "
                                       "kept of that save is damaged, so no file was changed. The record and the "
                                       "copy of the file from before the save are kept in \u201C%@\u201D.",
                                       folder)
                     : localizedNaming("unreadSaveRecord.detailWithoutCopy",
                                       "The program stopped while it wrote a file over itself, and the record it "
                                       "kept of that save is damaged, so no file was changed. The record is kept "
                                       "in \u201C%@\u201D.",
                                       folder),
            {"OK"},
            0};
}

DocumentAlert exportOverOwnFileAlert(const std::filesystem::path& file)
{
    std::string title = localizedNaming("export.ownFile.title", "The table wasn\u2019t exported to \u201C%@\u201D.", visibletext::shownFileName(file));
    return {DocumentAlert::Style::warning,
            std::move(title),
            localized("export.ownFile.detail",
                      "It is this document\u2019s own file: an export holds the selected table alone and would "
                      "replace everything else the file holds. Export under another name, or use Save As to "
                      "save the whole document elsewhere."),
            {"OK"},
            0};
}

DocumentAlert nothingToExportAlert()
{
    return {DocumentAlert::Style::informational,
            localized("export.noTable.title", "There is no table to export."),
            localized("export.noTable.detail",
                      "Export writes the selected table, and this document has none. Add a table first."),
            {"OK"},
            0};
}
