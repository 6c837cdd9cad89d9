#include "window/HeldBackRowsProgress.h"

#include "window/GridModel.h"

#include <QProgressBar>
#include <QProgressDialog>

HeldBackRowsProgress::HeldBackRowsProgress(GridModel& model, QWidget& grid) : QObject(&model), grid_(grid)
{
    connect(&model, &GridModel::rowProgress, this, &HeldBackRowsProgress::follow);
}

HeldBackRowsProgress::~HeldBackRowsProgress() { delete dialog_.data(); }

void HeldBackRowsProgress::follow(int shown, int total)
{
    if (shown >= total) {
        delete dialog_.data();
        if (holding_)
            grid_.setUpdatesEnabled(true);
        holding_ = false;
        return;
    }
    if (!holding_) {
        // Each paint of the grid lays out every row the view knows of; one paint at the end
        // does for all the slices.
        grid_.setUpdatesEnabled(false);
        holding_ = true;
    }
    if (!dialog_ && showsDialog_) {
        dialog_ = new QProgressDialog(tr("Showing rows\u2026"), QString(), 0, total, grid_.window());
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setCancelButton(nullptr);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        bar_ = new QProgressBar(dialog_);
        dialog_->setBar(bar_);
        dialog_->setMinimumDuration(minimumDurationMs);
        // At its minimum the value starts the dialog's clock: it shows itself once the
        // minimum duration has passed.
        dialog_->setValue(0);
    }
    if (!bar_)
        return;
    bar_->setRange(0, total);
    bar_->setValue(shown);
}
