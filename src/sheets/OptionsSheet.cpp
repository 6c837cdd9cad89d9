#include "sheets/OptionsSheet.h"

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
