#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>

class GridModel;

// While the grid's model is still announcing rows to the view, a window-modal progress dialog
// keeps input away from the grid's window. It has no Cancel button: the document has already
// changed, the grid only catches up. It shows once the catching up has lasted 200 ms.
class HeldBackRowsProgress : public QObject {
    Q_OBJECT
public:
    static constexpr int minimumDurationMs = 200;

    // `grid` is a widget of the window to block.
    HeldBackRowsProgress(GridModel& model, QWidget& grid);
    ~HeldBackRowsProgress() override;

    // The dialog while rows are held back, shown or not yet; null otherwise.
    QProgressDialog* dialog() const { return dialog_; }
    // Whether it shows its dialog; off while another dialog already stands for the same wait
    // (a file being opened), whose Cancel a second modal dialog would cover.
    void setShowsDialog(bool shows) { showsDialog_ = shows; }

private:
    void follow(int shown, int total);

    QWidget& grid_;
    QPointer<QProgressDialog> dialog_;
    // The dialog's bar, advanced directly: the dialog's own setValue runs the event loop while
    // it is shown and modal, and would announce the next slices from inside this one.
    QPointer<QProgressBar> bar_;
    bool showsDialog_ = true;
    bool holding_ = false;
};
