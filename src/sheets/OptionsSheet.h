#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

// A dialog that asks for the options of one export, window-modal on the document window and
// shown with open(), so no event loop is nested: the answer arrives later through the answer
// handler, exactly once - confirmed by the confirming button, or cancelled by the Cancel
// button, Escape or closing the dialog. The sheet hides itself before it answers.
class OptionsSheet : public QDialog {
public:
    using AnswerHandler = std::function<void(bool confirmed)>;

    OptionsSheet(QWidget* window, const QString& title);

    void setAnswerHandler(AnswerHandler handler) { answerHandler_ = std::move(handler); }
    void configureCopyButton(const std::string& title);
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* confirmButton() const { return confirmButton_; }
    bool hasAnswered() const { return answered_; }

    // Ends the sheet without a choice.
    void reject() override;

protected:
    // Whether the controls make a choice; the confirming button does nothing while they don't.
    virtual bool canConfirm() const { return true; }
    // Where the sheet's own controls go, above the buttons.
    QVBoxLayout& controls() const { return *controls_; }

private:
    void confirm();
    void answer(bool confirmed);

    QVBoxLayout* controls_;
    QPushButton* cancelButton_;
    QPushButton* confirmButton_;
    AnswerHandler answerHandler_;
    bool answered_ = false;
};
