#include "shell/BundledPageView.h"

#include "shell/Logger.h"
#include "shell/ReportEmailer.h"

#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QStringDecoder>

BundledPageView::BundledPageView(OpensURLs& urls, Logger& logger, QWidget* parent)
    : QTextBrowser(parent), urls_(urls), logger_(logger)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &BundledPageView::openLink);
}

BundledPageView::LoadResult BundledPageView::loadPage(const QString& path,
                                                      const std::function<QString(const QString&)>& fillIn)
{
    QFile file(path);
    if (!file.exists())
        return LoadResult::missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult::unreadable;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.isEmpty())
        return LoadResult::unreadable;
    html_ = fillIn ? fillIn(text) : text;
    updateAppearance();
    return LoadResult::loaded;
}

void BundledPageView::openLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        logger_.warning("Link not opened, only web and mail links are: " + url.toString().toStdString());
        return;
    }
    const std::string encoded = url.toEncoded().toStdString();
    if (!urls_.openURL(encoded))
        logger_.error("No program opened the link " + encoded);
}

void BundledPageView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !html_.isEmpty())
        updateAppearance();
}

void BundledPageView::updateAppearance()
{
    dark_ = isDarkPalette(palette());
    const QString text = palette().color(QPalette::Text).name();
    const QString link = dark_ ? QStringLiteral("#8ab4f8") : QStringLiteral("#0b57d0");
    const QString muted = dark_ ? QStringLiteral("#9aa0a6") : QStringLiteral("#5f6368");
    document()->setDefaultStyleSheet(QStringLiteral("body { color: %1; } a { color: %2; } .muted { color: %3; }")
                                         .arg(text, link, muted));
    const int scrolled = verticalScrollBar()->value();
    setHtml(html_);
    verticalScrollBar()->setValue(scrolled);
}

bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}
