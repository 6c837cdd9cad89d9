#include "shell/KeyboardShortcutsWindow.h"

#include "shell/BundledPageView.h"
#include "shell/ClosingKeys.h"
#include "shell/Logger.h"
#include "shell/ShellResources.h"

#include <QVBoxLayout>

QString KeyboardShortcutsWindow::defaultPagePath()
{
    initShellResources();
    return QStringLiteral(":/coravelle/KeyboardShortcuts.html");
}

KeyboardShortcutsWindow::KeyboardShortcutsWindow(OpensURLs& urls, Logger& logger, const QString& pagePath)
    : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    resize(520, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new BundledPageView(urls, logger, this);
    layout->addWidget(page_);
    closeWithEscapeAndCtrlW(*this);
    switch (page_->loadPage(pagePath)) {
    case BundledPageView::LoadResult::loaded: break;
    case BundledPageView::LoadResult::missing: logger.error("help page missing"); break;
    case BundledPageView::LoadResult::unreadable: logger.error("cannot parse help page HTML"); break;
    }
}

void KeyboardShortcutsWindow::showAnchor(const QString& anchor)
{
    show();
    raise();
    activateWindow();
    page_->scrollToAnchor(anchor);
}
