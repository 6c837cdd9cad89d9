#include "sheets/OptionsSheet.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

OptionsSheet::OptionsSheet(QWidget* window, const QString& title) : QDialog(window)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    controls_ = new QVBoxLayout;
    layout->addLayout(controls_);
    auto* buttons = new QDialogButtonBox(this);
    cancelButton_ = buttons->addButton(QDialogButtonBox::Cancel);
    confirmButton_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    confirmButton_->setDefault(true);
    layout->addWidget(buttons);
    connect(cancelButton_, &QPushButton::clicked, this, &OptionsSheet::reject);
    connect(confirmButton_, &QPushButton::clicked, this, &OptionsSheet::confirm);
    // The application's Quit, which the window carries, works from the sheet too: it waits for
    // the sheet's answer as the menu's Quit does.
    if (window)
        for (QAction* action : window->actions())
            if (action->menuRole() == QAction::QuitRole)
                addAction(action);
}

void OptionsSheet::configureCopyButton(const std::string& title)
{
    confirmButton_->setText(QString::fromStdString(title));
}

void OptionsSheet::reject()
{
    if (answered_) {
        QDialog::reject();
        return;
    }
    answer(false);
}

void OptionsSheet::confirm()
{
    if (!answered_ && canConfirm())
        answer(true);
}

void OptionsSheet::answer(bool confirmed)
{
    answered_ = true;
    done(confirmed ? Accepted : Rejected);
    if (answerHandler_)
        answerHandler_(confirmed);
}
