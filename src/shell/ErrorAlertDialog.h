#pragma once

#include "shell/AlertPresenter.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The error alert's window: title, explanation, the editable report text, and the two buttons.
// "Report Problem" is the default and has the focus; Escape and Ctrl+. choose "Ignore and Continue".
class ErrorAlertDialog : public QDialog {
public:
    explicit ErrorAlertDialog(const ErrorAlertContent& content, QWidget* parent = nullptr);

    AlertOutcome outcome() const;
    QPlainTextEdit* reportField() const { return reportField_; }
    QPushButton* reportButton() const { return reportButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    QPlainTextEdit* reportField_;
    QPushButton* reportButton_;
    QPushButton* cancelButton_;
};

// Opens the alert modal to `window` (to the application without one) and returns at once;
// `answered` hears the answer once - "Ignore and Continue" when the alert goes with its window
// unanswered. Over a dialog of a window (the active window is then the dialog), the alert is made
// a child of that window, as every dialog on it is: it carries the window's Close and Quit, and
// it blocks the dialog, shown before it, until answered.
void openErrorAlert(const ErrorAlertContent& content, QWidget* window, AlertPresenter::Answered answered);

// Opens the alert over the active window. In test mode showing it is a programming error and
// stops the program.
class ModalAlertPresenter : public AlertPresenter {
public:
    void runModal(const ErrorAlertContent& content, Answered answered) override;
};
