#include "documentfiles/TableDocument.h"

void TableDocument::selectWhenShown(const RequestedSelection& request)
{
    // A later request replaces one still waiting.
    dropWaiting(Operation::selection);
    if (!admit(Operation::selection, [this, request] { selectWhenShown(request); }))
        return;
    // The window has restored the tab it remembers by now, as the last step of showing the
    // state: the table asked for wins over that tab. An open edit goes into the table it was
    // made on before the selection moves; a text that does not read (it beeps) is dropped.
    if (window_ && !window_->commitEditing())
        window_->cancelEditing();
    applyRequestedSelection(store(), request);
}

void TableDocument::selectAfterRead(const RequestedSelection& request)
{
    dropWaiting(Operation::selection);
    queue(Operation::selection, [this, request] { selectWhenShown(request); });
}

void TableDocument::readEnded(bool succeeded)
{
    fileBeingRead_.reset();
    // The selection asked for waits for the read that succeeded; one that failed drops it.
    if (!succeeded)
        dropWaiting(Operation::selection);
}
