#include "documentfiles/TableDocument.h"

#include <QTimer>

void TableDocument::selectWhenShown(const RequestedSelection& request)
{
    if (fileBeingRead_) {
        selectAfterRead(request);
        return;
    }
    // On the next turn, after the window shown just now has restored the tab it remembers (which
    // it does on the next turn too, queued first): the table asked for wins over that tab.
    QTimer::singleShot(0, this, [this, request] {
        // An open edit goes into the table it was made on before the selection moves; a text
        // that does not read (it beeps) is dropped.
        if (windowController() && !windowController()->commitEditing())
            windowController()->cancelEditing();
        applyRequestedSelection(store(), request);
    });
}

void TableDocument::readEnded(bool succeeded)
{
    fileBeingRead_.reset();
    std::optional<RequestedSelection> request = std::exchange(waiting_.selection, std::nullopt);
    if (succeeded && request)
        selectWhenShown(*request);
}
