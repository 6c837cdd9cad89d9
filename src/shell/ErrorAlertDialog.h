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

// Runs the alert as a modal dialog. In test mode running it is a programming error and stops
// the program.
class ModalAlertPresenter : public AlertPresenter {
public:
    AlertOutcome runModal(const ErrorAlertContent& content) override;
};
