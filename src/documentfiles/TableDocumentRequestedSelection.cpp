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
    QTimer::singleShot(0, this, [this, request] { applyRequestedSelection(store(), request); });
}

void TableDocument::readEnded(bool succeeded)
{
    fileBeingRead_.reset();
    std::optional<RequestedSelection> request = std::exchange(selectionAfterRead_, std::nullopt);
    if (succeeded && request)
        selectWhenShown(*request);
}
