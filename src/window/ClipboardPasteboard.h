#pragma once

#include "formats/Pasteboard.h"

#include <map>

#include <QByteArray>
#include <QString>

class QMimeData;

// The desktop clipboard as the core's pasteboard: one item, its strings by type. The core's
// plain and tab-separated types are "text/plain" and "text/tab-separated-values"; any other
// type name is used as a MIME type. The clipboard owns what was written, so a copy outlives
// the window it was made in for as long as the program runs. Main thread only.
class ClipboardPasteboard : public Pasteboard {
public:
    std::size_t itemCount() const override;
    std::optional<std::string> string(std::size_t item, const std::string& type) const override;
    void clearContents() override;
    // Adds the text under the types to what this pasteboard put on the clipboard since it was
    // last cleared, as long as no one else has replaced it meanwhile.
    void setText(PasteboardText text, const std::vector<std::string>& types) override;

    // The MIME type a pasteboard type is kept under.
    static QString mimeType(const std::string& type);

private:
    std::map<std::string, QByteArray> written_;
    const QMimeData* lastWritten_ = nullptr;
};
