#include "shell/OpenedDialog.h"

#include <QDialog>

#include <memory>
#include <utility>

void openDialog(QDialog* dialog, std::function<void()> answered, std::function<void()> unanswered)
{
    struct Pending {
        std::function<void()> answered;
        std::function<void()> unanswered;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(answered), std::move(unanswered)});
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, pending](int) {
        dialog->deleteLater();
        pending->unanswered = nullptr;
        if (auto then = std::exchange(pending->answered, nullptr))
            then();
    });
    QObject::connect(dialog, &QObject::destroyed, [pending] {
        pending->answered = nullptr;
        if (auto then = std::exchange(pending->unanswered, nullptr))
            then();
    });
    dialog->open();
}
