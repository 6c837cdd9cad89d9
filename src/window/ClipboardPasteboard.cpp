#include "window/ClipboardPasteboard.h"

#include "formats/PasteboardAccess.h"
#include "utilities/HugePages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString ClipboardPasteboard::mimeType(const std::string& type)
{
    if (type == PasteboardAccess::plainTextType())
        return QStringLiteral("text/plain");
    if (type == PasteboardAccess::tabularTextType())
        return QStringLiteral("text/tab-separated-values");
    return QString::fromStdString(type);
}

std::size_t ClipboardPasteboard::itemCount() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && !data->formats().isEmpty() ? 1 : 0;
}

std::optional<std::string> ClipboardPasteboard::string(std::size_t item, const std::string& type) const
{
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

void ClipboardPasteboard::clearContents()
{
    written_.clear();
    lastWritten_ = nullptr;
    QGuiApplication::clipboard()->clear();
}

void ClipboardPasteboard::setText(PasteboardText text, const std::vector<std::string>& types)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->mimeData() != lastWritten_)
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
    clipboard->setMimeData(data);
    lastWritten_ = clipboard->mimeData();
}
