#include "documents/WriteProblemText.h"

#include "utilities/Localized.h"
#include "utilities/VisibleText.h"

#include <utility>

std::optional<WriteProblemText> writeProblemText(const FileWriteError& error)
{
    switch (error.problem()) {
    case WriteProblem::noSpace:
        return WriteProblemText{
            localized("failure.noSpace", "There is not enough space on the disk."),
            localized("failure.noSpace.save", "Free some space, or use Save As to save it on another disk."),
            {},
            localized("failure.noSpace.export", "Free some space, or export it to another disk.")};
    case WriteProblem::readOnlyFile:
        return WriteProblemText{
            localized("failure.readOnlyFile", "You don\u2019t have permission to change this file."),
            localized("failure.readOnlyFile.save", "Use Save As to save it under another name."),
            {},
            localized("failure.readOnlyFile.export", "Export it under another name.")};
    case WriteProblem::readOnlyFolder:
        return WriteProblemText{
            localized("failure.readOnlyFolder", "The folder it is in doesn\u2019t let you add or replace files."),
            localized("failure.readOnlyFolder.save", "Use Save As to save it in another folder."),
            {},
            localized("failure.readOnlyFolder.export", "Export it to another folder.")};
    case WriteProblem::readOnlyDisk:
        return WriteProblemText{localized("failure.readOnlyDisk", "The disk it is on can only be read."),
                                localized("failure.readOnlyDisk.save", "Use Save As to save it on another disk."),
                                {},
                                localized("failure.readOnlyDisk.export", "Export it to another disk.")};
    case WriteProblem::missingFolder:
        return WriteProblemText{localized("failure.missingFolder", "The folder it was in no longer exists."),
                                localized("failure.missingFolder.save", "Use Save As to save it somewhere else."),
                                {},
                                localized("failure.missingFolder.export", "Export it somewhere else.")};
    case WriteProblem::notRegularFile:
        return WriteProblemText{localized("failure.notRegularFile",
                                          "Something other than a file, such as a folder, now stands under its name."),
                                localized("failure.notRegularFile.save", "Use Save As to save it somewhere else."),
                                {},
                                localized("failure.notRegularFile.export", "Export it somewhere else.")};
    case WriteProblem::recordsFolderReadOnly:
        return WriteProblemText{
            localizedNaming("failure.recordsFolderReadOnly",
                            "Before the file is written over itself, a copy of it is kept in the folder \u201C%@\u201D, "
                            "which doesn\u2019t let you add files. Make that folder writable for you, then save again.",
                            visibletext::withVisibleControls(error.folder().native())),
            {},
            {},
            {}};
    case WriteProblem::recordsFolderBlocked: {
        const InTheWay& inTheWay = *error.inTheWay();
        const std::string what = inTheWay.type == std::filesystem::file_type::regular
            ? localized("failure.recordsFolderBlocked.file", "a file")
            : inTheWay.type == std::filesystem::file_type::symlink
            ? localized("failure.recordsFolderBlocked.link", "a link")
            : localized("failure.recordsFolderBlocked.other", "something other than a folder");
        std::string text = localizedNaming("failure.recordsFolderBlocked",
                                           "Before the file is written over itself, a copy of it is kept in the folder "
                                           "\u201C%@\u201D, but %what stands at \u201C%where\u201D, where a folder is "
                                           "needed. Move it away, then save again.",
                                           visibletext::withVisibleControls(error.folder().native()));
        text.replace(text.find("%what"), 5, what);
        text.replace(text.find("%where"), 6, visibletext::withVisibleControls(inTheWay.path.native()));
        return WriteProblemText{std::move(text), {}, {}, {}};
    }
    case WriteProblem::recordsFolderFull:
        return WriteProblemText{
            localizedNaming("failure.recordsFolderFull",
                            "Before the file is written over itself, a copy of it is kept in the folder \u201C%@\u201D, "
                            "and there is not enough space on its disk. Free some space there, then save again.",
                            visibletext::withVisibleControls(error.folder().native())),
            {}};
    case WriteProblem::changedWhileSaving:
        return WriteProblemText{
            localized("failure.changedWhileSaving",
                      "While it was being saved, another program put something else "
                      "under its name, so it was not saved there."),
            localized("failure.changedWhileSaving.save", "Save again, or use Save As to save it under another name."),
            localized("failure.changedWhileSaving.saveAs", "Use Save As again to replace it, or choose another name."),
            localized("failure.changedWhileSaving.export", "Export again to replace it, or choose another name.")};
    case WriteProblem::accessChangedWhileSaving:
        return WriteProblemText{
            localized("failure.accessChangedWhileSaving",
                      "While it was being saved, another program changed its permissions (who may read or change "
                      "it), and the saved file could not be given the same, so it was not saved there."),
            localized("failure.accessChangedWhileSaving.save",
                      "Save again, or use Save As to save it under another name."),
            localized("failure.accessChangedWhileSaving.saveAs", "Use Save As again, or choose another name."),
            localized("failure.accessChangedWhileSaving.export", "Export again, or choose another name.")};
    case WriteProblem::changedWhileOverwriting: {
        std::string problem = localized("failure.changedWhileOverwriting",
                                        "While it was being written over, another program changed it or put something "
                                        "else under its name: it may hold neither version now, and it was not saved.");
        if (!error.keptCopy().empty())
            problem += " " + localizedNaming("failure.changedWhileOverwriting.kept",
                                             "What it held before the save is kept in \u201C%@\u201D.",
                                             visibletext::withVisibleControls(error.keptCopy().native()));
        return WriteProblemText{std::move(problem),
                                localized("failure.changedWhileOverwriting.save",
                                          "Look at the file, then save again, or use Save As to save it under "
                                          "another name."),
                                localized("failure.changedWhileOverwriting.saveAs",
                                          "Look at the file, then use Save As again, or choose another name."),
                                localized("failure.changedWhileOverwriting.export",
                                          "Look at the file, then export again, or choose another name.")};
    }
    case WriteProblem::othersLink:
        return WriteProblemText{localized("failure.othersLink",
                                          "The way to it leads through a link that another user "
                                          "made, which is not followed when saving."),
                                localized("failure.othersLink.save", "Use Save As to save it somewhere else."),
                                {},
                                localized("failure.othersLink.export", "Export it somewhere else.")};
    case WriteProblem::othersNotKeptOut:
        return WriteProblemText{
            localized("failure.othersNotKeptOut",
                      "The disk it is on sets no permissions, and a new file there would let in other users whom "
                      "the file now under its name keeps out."),
            localized("failure.othersNotKeptOut.save", "Use Save As to save it on another disk."),
            {},
            localized("failure.othersNotKeptOut.export", "Export it to another disk.")};
    case WriteProblem::other:
        return std::nullopt;
    }
    return std::nullopt;
}
