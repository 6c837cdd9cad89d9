#pragma once

#include "formats/Pasteboard.h"

#include <map>

#include <QByteArray>
#include <QObject>
#include <QString>

// The desktop clipboard as the core's pasteboard: one item, its strings by type. The core's
// plain and tab-separated types are "text/plain" and "text/tab-separated-values"; any other
// type name is used as a MIME type. The clipboard owns what was written, so a copy outlives
// the window it was made in for as long as the program runs. Main thread only.
//
// A copy clears the pasteboard and then writes: the clear waits for that write, which
// replaces the clipboard's data in one change, so the desktop never sees the clipboard empty
// in between and the copy asks the window system as little as it can. A clear that no write
// follows empties the clipboard when the event loop next turns.
class ClipboardPasteboard : public Pasteboard {
public:
    ClipboardPasteboard() = default;
    // A clear still waiting for the event loop is done at once.
    ~ClipboardPasteboard() override;
    ClipboardPasteboard(const ClipboardPasteboard&) = delete;
    ClipboardPasteboard& operator=(const ClipboardPasteboard&) = delete;

    std::size_t itemCount() const override;
    std::optional<std::string> string(std::size_t item, const std::string& type) const override;
    void clearContents() override;
    // Adds the text under the types to what this pasteboard put on the clipboard since it was
    // last cleared, as long as no one else has replaced it meanwhile.
    void setText(PasteboardText text, const std::vector<std::string>& types) override;

    // The MIME type a pasteboard type is kept under.
    static QString mimeType(const std::string& type);

private:
    void watchClipboard();

    std::map<std::string, QByteArray> written_;
    // Whether the clipboard still holds what this pasteboard wrote last: any change of the
    // clipboard's data by anyone else ends that.
    bool holdsWritten_ = false;
    bool writing_ = false;
    bool clearPending_ = false;
    // The clipboard connection and the pending clear end with the pasteboard.
    QObject context_;
    bool watching_ = false;
};
