#pragma once

#include "documents/DocumentType.h"
#include "documents/SerializerRenderOptions.h"
#include "shell/UserNotification.h"

#include <functional>
#include <optional>
#include <string>

class QObject;
class QWidget;

// What a document asks of its window, and all it asks: the window's binding
// (DocumentWindowBinding) answers for the window, its grid and its sheets. A document without
// a window reads, saves and asks all the same.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    // The window the document's dialogs are modal to, or null before it has loaded.
    virtual QWidget* windowForSheet() const = 0;
    // Ends an open edit of a cell or heading into the store; false when its text does not read
    // as the cell's kind (it beeped, and the editor stays open).
    virtual bool commitEditing() = 0;
    virtual void cancelEditing() = 0;
    // The document's name or its edited state changed.
    virtual void updateWindowTitle() = 0;
    // The document's file changed (read behind the shown window, saved under another name).
    virtual void fileChanged() = 0;
    virtual void showNotification(const UserNotification& notification) = 0;
    // The export's option sheet for the type; none when it was cancelled.
    virtual void askForRenderOptions(DocumentType type, MarkdownTableVariant initialVariant,
                                     std::function<void(std::optional<SerializerRenderOptions>)> chosen) = 0;

    // While the document's own progress dialog stands for the grid's catching up, the grid
    // shows none of its own.
    virtual void holdGridProgress(bool held) = 0;
    // Runs `caughtUp` once the grid has caught up with the contents shown (rows told to the
    // view, columns measured), while `context` lives. False, and nothing runs, when the grid
    // has nothing to catch up with.
    virtual bool whenGridCaughtUp(QObject& context, std::function<void()> caughtUp) = 0;
    // A file is being read into the document: the grid gets ready for its table meanwhile,
    // with `sampleText` (called on another thread) a likely sample of its texts.
    virtual void prepareForRead(std::function<std::string()> sampleText) = 0;
    // The read has ended, however: the window no longer shows that it is busy reading.
    virtual void readEnded() = 0;

    // Raises the window and gives the keyboard to the dialog up on it, or to the window when
    // none is up: a close waits for it.
    virtual void bringForward() = 0;
    // A modal dialog is up on the window (see DialogsOnWindow): `ended` hears, once it has gone,
    // whether it was answered (true) or cancelled; true. False when none is up.
    virtual bool whenDialogAnswered(std::function<void(bool answered)> ended) = 0;
    // Whether a modal dialog is up on the window: what it was opened on (a table to resize or
    // copy) stays shown until it is answered.
    virtual bool isDialogUp() const = 0;
    // Closes the window, asking the document first (which answers at once where it has decided
    // already); true when it closed.
    virtual bool closeWindow() = 0;
};
