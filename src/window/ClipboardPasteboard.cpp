#include "window/ClipboardPasteboard.h"

#include "formats/PasteboardAccess.h"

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

void ClipboardPasteboard::setString(const std::string& text, const std::string& type)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->mimeData() != lastWritten_)
        written_.clear();
    written_[type] = text;
    auto* data = new QMimeData;
    // Plain text is kept as UTF-8, as it is read back; a type holding the same text as another
    // shares its bytes, so a tab-separated copy of a large table is held once.
    std::map<std::string_view, QByteArray> bytesOfText;
    for (const auto& [writtenType, writtenText] : written_) {
        auto [bytes, isNew] = bytesOfText.try_emplace(writtenText);
        if (isNew)
            bytes->second = QByteArray(writtenText.data(), qsizetype(writtenText.size()));
        data->setData(mimeType(writtenType), bytes->second);
    }
    clipboard->setMimeData(data);
    lastWritten_ = clipboard->mimeData();
}
