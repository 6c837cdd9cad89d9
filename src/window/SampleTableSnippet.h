#pragma once

#include <QWidget>

class QHBoxLayout;
class QPlainTextEdit;

// A sample Markdown table to copy, with its Copy button: the empty-state view and the add-tab
// popup show one. The copy is framed by a line feed before and two after, so that it pastes
// into a file as a paragraph of its own.
class SampleTableSnippet : public QWidget {
    Q_OBJECT
public:
    explicit SampleTableSnippet(QWidget* parent = nullptr);

    QString clipboardText() const;
    void selectAll();
    // The layout the Copy button sits in, for buttons of the owner.
    QHBoxLayout& buttons() const { return *buttons_; }

private:
    QPlainTextEdit* sample_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};
