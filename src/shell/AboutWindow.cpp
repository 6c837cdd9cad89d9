#include "shell/AboutWindow.h"

#include "shell/BundledPageView.h"
#include "shell/ClosingKeys.h"
#include "shell/Logger.h"
#include "shell/ShellResources.h"
#include "shell/WebPages.h"
#include "utilities/VisibleText.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

QString AboutWindow::defaultPagePath()
{
    initShellResources();
    return QStringLiteral(":/coravelle/About.html");
}

AboutWindow::AboutWindow(const AppInfo& info, OpensURLs& urls, Logger& logger, const QString& pagePath,
                         const AboutFolders& folders)
    : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(tr("About %1").arg(QString::fromStdString(info.name)));
    resize(460, 520);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromStdString(info.name), this);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignHCenter);
    versionTextField_ = new QLabel(tr("Version VVVV (build BB)"), this);
    versionTextField_->setTextFormat(Qt::PlainText);
    versionTextField_->setAlignment(Qt::AlignHCenter);
    versionTextField_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    page_ = new BundledPageView(urls, logger, this);
    page_->setFrameShape(QFrame::NoFrame);
    linkTextField_ = new QLabel(this);
    linkTextField_->setAlignment(Qt::AlignHCenter);
    linkTextField_->setTextFormat(Qt::RichText);
    linkTextField_->setCursor(Qt::PointingHandCursor);
    if (const auto site = webPageURL(info, "/"); site) {
        linkTextField_->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromStdString(*site).toHtmlEscaped()));
        connect(linkTextField_, &QLabel::linkActivated, page_, [this](const QString& url) { page_->openLink(QUrl(url)); });
    } else {
        linkTextField_->hide();
    }
    layout->addWidget(title);
    layout->addWidget(versionTextField_);
    layout->addWidget(page_, 1);
    layout->addWidget(linkTextField_);

    versionTextField_->setText(filledVersionText(versionTextField_->text(), info));
    closedOnLoad_ = !loadCredits(info, folders, logger, pagePath);
    closeWithEscapeAndCtrlW(*this);
}

namespace {

QString pathMarkup(const std::filesystem::path& path)
{
    return QString::fromStdString(visibletext::withVisibleControls(path.native())).toHtmlEscaped();
}

} // namespace

bool AboutWindow::loadCredits(const AppInfo& info, const AboutFolders& folders, Logger& logger,
                              const QString& pagePath)
{
    const QString logFolder = folders.logFolder
                                  ? QStringLiteral("<code>%1</code>").arg(pathMarkup(*folders.logFolder))
                                  : tr("memory only, as no log folder could be made");
    const auto fillIn = [&](const QString& page) {
        return QString(page)
            .replace(QStringLiteral("{{name}}"), QString::fromStdString(info.name).toHtmlEscaped())
            .replace(QStringLiteral("{{support}}"), QString::fromStdString(info.supportEmail).toHtmlEscaped())
            .replace(QStringLiteral("{{settingsFile}}"), pathMarkup(folders.settingsFile))
            .replace(QStringLiteral("{{logFolder}}"), logFolder);
    };
    switch (page_->loadPage(pagePath, fillIn)) {
    case BundledPageView::LoadResult::loaded:
        return true;
    case BundledPageView::LoadResult::missing:
        logger.error("about page missing");
        break;
    case BundledPageView::LoadResult::unreadable:
        logger.error("cannot parse about page HTML");
        break;
    }
    return false;
}

void AboutWindow::presentWindow()
{
    if (std::exchange(closedOnLoad_, false))
        return;
    show();
    raise();
    activateWindow();
}

QString filledVersionText(QString versionTemplate, const AppInfo& info)
{
    const auto known = [](const std::string& value) {
        return value.empty() ? QStringLiteral("?") : QString::fromStdString(value);
    };
    versionTemplate.replace(QStringLiteral("VVVV"), known(info.version));
    return versionTemplate.replace(QStringLiteral("BB"), known(info.build));
}
