#pragma once

#include <QFrame>

class SampleTableSnippet;

// What the add-tab button shows: a table is added by writing it into the file, so the popup
// offers a sample Markdown table to copy and a button that opens the file in another program.
class AddTablePopup : public QFrame {
    Q_OBJECT
public:
    explicit AddTablePopup(QWidget* parent = nullptr);

    // The sample as the Copy button puts it on the clipboard.
    QString clipboardText() const;
    void popUpBelow(QWidget& button);

Q_SIGNALS:
    // The open button: the document's file is to open in another program.
    void openFileExternallyRequested();

private:
    SampleTableSnippet* sample_ = nullptr;
};
