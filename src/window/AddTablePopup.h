#pragma once

#include <QFrame>

#include <functional>

class SampleTableSnippet;

// What the add-tab button shows: a table is added by writing it into the file, so the popup
// offers a sample Markdown table to copy and a button that opens the file in another program.
class AddTablePopup : public QFrame {
    Q_OBJECT
public:
    AddTablePopup(std::function<void()> openFileExternally, QWidget* parent = nullptr);

    // The sample as the Copy button puts it on the clipboard.
    QString clipboardText() const;
    void popUpBelow(QWidget& button);

private:
    SampleTableSnippet* sample_ = nullptr;
};
