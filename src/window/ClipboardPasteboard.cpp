#include "window/ClipboardPasteboard.h"

#include "formats/PasteboardAccess.h"
#include "utilities/HugePages.h"
#include "platform/ClipboardRequestsAfterKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

QString ClipboardPasteboard::mimeType(const std::string& type)
{
    if (type == PasteboardAccess::plainTextType())
        return QStringLiteral("text/plain");
    if (type == PasteboardAccess::tabularTextType())
        return QStringLiteral("text/tab-separated-values");
    return QString::fromStdString(type);
}

ClipboardPasteboard::~ClipboardPasteboard()
{
    if (clearPending_ && QGuiApplication::instance())
        QGuiApplication::clipboard()->clear();
}

std::size_t ClipboardPasteboard::itemCount() const
{
    if (clearPending_)
        return 0;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && !data->formats().isEmpty() ? 1 : 0;
}

std::optional<std::string> ClipboardPasteboard::string(std::size_t item, const std::string& type) const
{
    if (clearPending_)
        return std::nullopt;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (item != 0 || !data)
        return std::nullopt;
    const QString mime = mimeType(type);
    // text() decodes whatever charset the owner announced for plain text.
    if (mime == QLatin1String("text/plain"))
        return data->hasText() ? std::optional(data->text().toStdString()) : std::nullopt;
    if (!data->hasFormat(mime))
        return std::nullopt;
    const QByteArray bytes = data->data(mime);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void ClipboardPasteboard::watchClipboard()
{
    if (watching_)
        return;
    watching_ = true;
    // Asking the clipboard who holds it is a round trip to the window system (X11); its own
    // notice of every change costs nothing.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &context_, [this] {
        if (!writing_)
            holdsWritten_ = false;
    });
}

void ClipboardPasteboard::clearContents()
{
    watchClipboard();
    written_.clear();
    holdsWritten_ = false;
    if (clearPending_)
        return;
    clearPending_ = true;
    // Next turn: a write that follows in the same step replaces the contents outright, instead
    // of the X11 clipboard being given up and taken again in between.
    QTimer::singleShot(0, &context_, [this] {
        if (!clearPending_)
            return;
        clearPending_ = false;
        QGuiApplication::clipboard()->clear();
    });
}

void ClipboardPasteboard::setText(PasteboardText text, const std::vector<std::string>& types)
{
    watchClipboard();
    // From now on other programs ask this one for the clipboard's contents.
    ClipboardRequestsAfterKeys::install();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clearPending_ = false;
    if (!holdsWritten_)
        written_.clear();
    // The clipboard keeps its own bytes, which must outlive any text of the core: the text is
    // copied once, and every type shares that copy. A large copy goes to huge pages, as fresh
    // memory written page by page can cost more than the copying.
    const std::string& string = text.string();
    QByteArray bytes(qsizetype(string.size()), Qt::Uninitialized);
    adviseHugePages(bytes.data(), string.size());
    string.copy(bytes.data(), string.size());
    for (const std::string& type : types)
        written_[type] = bytes;
    auto* data = new QMimeData;
    // Plain text is kept as UTF-8, as it is read back.
    for (const auto& [writtenType, writtenBytes] : written_)
        data->setData(mimeType(writtenType), writtenBytes);
    writing_ = true;
    clipboard->setMimeData(data);
    writing_ = false;
    holdsWritten_ = true;
}
