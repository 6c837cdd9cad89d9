#include "documentfiles/TableDocument.h"

void TableDocument::selectWhenShown(const RequestedSelection& request)
{
    if (fileBeingRead_) {
        selectAfterRead(request);
        return;
    }
    // The window has restored the tab it remembers by now, as the last step of showing the
    // state: the table asked for wins over that tab. An open edit goes into the table it was
    // made on before the selection moves; a text that does not read (it beeps) is dropped.
    if (window_ && !window_->commitEditing())
        window_->cancelEditing();
    applyRequestedSelection(store(), request);
}

void TableDocument::readEnded(bool succeeded)
{
    fileBeingRead_.reset();
    std::optional<RequestedSelection> request = std::exchange(waiting_.selection, std::nullopt);
    if (succeeded && request)
        selectWhenShown(*request);
}
