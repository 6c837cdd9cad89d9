#pragma once

#include "model/ColumnMetadata.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <optional>
#include <string>

class DispatchesTableActions;
class GridView;
class TableViewModelSource;

// The text a heading edit ends with turned into the heading to store: none when the edit
// changes nothing - the same text, or no text typed over a column without a heading - so an
// unchanged edit leaves neither a heading line nor an undo step behind.
std::optional<ColumnHeading> editedHeading(const ColumnHeading& previous, const std::string& text);

// Where the editor of a heading sits inside its header section, leaving the section's outline
// visible: 2 pixels in from the leading edge and 1 from the trailing one, as high as a line of
// `lineHeight` (at most the section less 2 pixels above and below) and centred on the section,
// so that the heading's text stays where the header draws it.
QRect headingEditorFrame(const QRect& section, int lineHeight);

// Edits a column's heading in a one-line editor laid over its header section. A click on a
// section selects its heading cell; a double click selects it and starts editing with the caret
// at the click; a key asks to edit a selected heading (with the typed text, if any), with the
// caret after the text. Return commits and moves down, Tab and Shift+Tab commit and move to the
// next or previous heading, Down commits and moves to the first row, leaving the editor
// commits; Escape cancels. Pasted line breaks become spaces. Commits dispatch one RenameColumn,
// and nothing for an unchanged heading.
class HeadingEditor : public QObject {
    Q_OBJECT
public:
    HeadingEditor(GridView& grid, const TableViewModelSource& shown, DispatchesTableActions& dispatcher);

    // `column` 0-based; `click` in the header's viewport.
    void start(int column, const std::optional<std::string>& typedText = std::nullopt,
               std::optional<QPoint> click = std::nullopt);
    void commit();
    void cancel();
    QLineEdit* editor() const { return editor_; }

Q_SIGNALS:
    // A click on a header section asks to select the heading cell of its 0-based column.
    void headingSelectionRequested(int column);
    // While a heading is edited, after each change of its text: the column (0-based) and the
    // width the text needs. The window's own signal, so no other window hears it; connect it
    // queued, so that receivers run after the edit's keystroke has been handled.
    void headingWidthChanged(int column, double width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(bool store);
    void place();
    bool handleKey(const QKeyEvent& key);
    bool handleHeaderClick(QEvent& event);

    GridView& grid_;
    const TableViewModelSource& shown_;
    DispatchesTableActions& dispatcher_;
    QWidget* headerViewport_;
    QPointer<QLineEdit> editor_;
    int column_ = -1;
    ColumnHeading previous_;
};
