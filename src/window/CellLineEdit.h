#pragma once

#include "window/CellEditing.h"

#include <QLineEdit>

#include <cstddef>
#include <optional>
#include <vector>

// The editor of one grid cell: a line edit that takes text of any length. An insertion of
// characters its configuration cannot take, however it arrives (keys, paste, input method), is
// refused as a whole: nothing of it goes in, and the editor beeps and says what the cell takes.
// The line end after an inserted single line (a spreadsheet cell copied) is dropped.
// A line edit would lay tabs out at wide tab stops, where the cell shows each as a space: the
// editor shows a space for each tab too and keeps which of its spaces stand for tabs, so the
// text keeps its place when the editor opens and its tabs when the edit ends.
class CellLineEdit : public QLineEdit {
    Q_OBJECT
public:
    CellLineEdit(EditingConfiguration configuration, QWidget* parent = nullptr);

    EditingConfiguration configuration() const { return configuration_; }
    // The text before the change now being checked.
    const QString& acceptedText() const { return acceptedText_; }
    void setInitialText(const QString& text);
    // The cell's text as edited: the shown text with its tabs back in place.
    QString cellText() const;
    // Shows the tabs of a change now being checked as spaces: the change puts the characters
    // from `insertedFrom` to `insertedTo` of `proposed` between what it keeps of the text before.
    void showTabsAsSpaces(QString& proposed, qsizetype insertedFrom, qsizetype insertedTo);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // For each character of a shown text, whether it stands for a tab; empty for a text without.
    using TabMarks = std::vector<bool>;
    enum class Restoring { no, undo, redo };
    struct ProposedText {
        QString text;
        TabMarks tabs;
        // The shown state it brings back, for an undo or redo.
        std::optional<std::size_t> restoredState;
    };
    // A text shown during this edit, known by its hash and size, with its tab marks.
    struct ShownState {
        std::size_t hash;
        qsizetype size;
        TabMarks tabs;
    };
    void textAccepted(const QString& text);
    // The state an undo or redo now being carried out brings back, when it is `text`.
    std::optional<std::size_t> restoredState(const QString& text) const;
    // Copies the selection with its tabs; with `cut`, removes it too.
    void copyWithTabs(bool cut);
    void restore(Restoring step);

    EditingConfiguration configuration_;
    QString acceptedText_;
    TabMarks tabs_;
    ProposedText proposed_;
    std::vector<ShownState> states_;
    std::size_t currentState_ = 0;
    Restoring restoring_ = Restoring::no;
};
