#include "shell/ErrorAlertDialog.h"

#include "shell/OpenedDialog.h"
#include "shell/TestMode.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <utility>

ErrorAlertDialog::ErrorAlertDialog(const ErrorAlertContent& content, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QApplication::applicationDisplayName());

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(QString::fromStdString(content.title));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setWordWrap(true);
    auto* informative = new QLabel(QString::fromStdString(content.informativeText));
    informative->setWordWrap(true);

    reportField_ = new QPlainTextEdit(QString::fromStdString(content.reportText));
    reportField_->setMinimumSize(400, 150);
    reportField_->setTabChangesFocus(true);

    auto* buttons = new QDialogButtonBox;
    reportButton_ = buttons->addButton(QString::fromStdString(content.reportButtonTitle), QDialogButtonBox::AcceptRole);
    cancelButton_ = buttons->addButton(QString::fromStdString(content.cancelButtonTitle), QDialogButtonBox::RejectRole);
    cancelButton_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    reportButton_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(informative);
    texts->addWidget(reportField_, 1);
    texts->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);

    reportButton_->setFocus();
}

AlertOutcome ErrorAlertDialog::outcome() const
{
    return {result() == QDialog::Accepted ? AlertResponse::reportProblem : AlertResponse::ignoreAndContinue,
            reportField_->toPlainText().toStdString()};
}

namespace {

// The window under a dialog, and under the dialogs shown over it in turn; any other window itself.
QWidget* windowUnderDialogs(QWidget* window)
{
    while (qobject_cast<QDialog*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

void openErrorAlert(const ErrorAlertContent& content, QWidget* window, AlertPresenter::Answered answered)
{
    auto* dialog = new ErrorAlertDialog(content, windowUnderDialogs(window));
    openDialog(
        dialog, [dialog, answered] { answered(dialog->outcome()); },
        [answered, reportText = content.reportText] {
            answered({AlertResponse::ignoreAndContinue, reportText});
        });
}

void ModalAlertPresenter::runModal(const ErrorAlertContent& content, Answered answered)
{
    if (inTestMode()) {
        std::fputs("ErrorAlert involuntarily used in tests\n", stderr);
        std::abort();
    }
    // Not over a window on its way out - a question just answered - which would take the alert
    // with it.
    QWidget* window = QApplication::activeWindow();
    openErrorAlert(content, window && window->isVisible() ? window : nullptr, std::move(answered));
}
