#include "documentfiles/TableDocument.h"

#include <QTimer>

void TableDocument::selectWhenShown(const RequestedSelection& request)
{
    if (fileBeingRead_) {
        selectAfterRead(request);
        return;
    }
    QTimer::singleShot(0, this, [this, request] { applyRequestedSelection(store(), request); });
}

void TableDocument::readEnded(bool succeeded)
{
    fileBeingRead_.reset();
    std::optional<RequestedSelection> request = std::exchange(selectionAfterRead_, std::nullopt);
    if (succeeded && request)
        selectWhenShown(*request);
}
