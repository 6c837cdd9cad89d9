#pragma once

#include "model/ColumnMetadata.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <optional>
#include <string>

class DispatchesTableActions;
class GridView;
class TableViewModelSource;

// The text a heading edit ends with turned into the heading to store: none when the edit
// changes nothing - the same text, or no text typed over a column without a heading - so an
// unchanged edit leaves neither a heading line nor an undo step behind.
std::optional<ColumnHeading> editedHeading(const ColumnHeading& previous, const std::string& text);

// Edits a column's heading in a line edit laid over its header section. It starts on a
// double click on the section, or when a key asks to edit a selected heading (with the typed
// text, if any). Return and leaving the editor commit; Escape cancels. Commits dispatch one
// RenameColumn, and nothing for an unchanged heading.
class HeadingEditor : public QObject {
    Q_OBJECT
public:
    HeadingEditor(GridView& grid, const TableViewModelSource& shown, DispatchesTableActions& dispatcher);

    // `column` 0-based.
    void start(int column, const std::optional<std::string>& typedText = std::nullopt);
    void commit();
    void cancel();
    QLineEdit* editor() const { return editor_; }

Q_SIGNALS:
    // While a heading is edited, after each change of its text: the column (0-based) and the
    // width the text needs. The window's own signal, so no other window hears it; connect it
    // queued, so that receivers run after the edit's keystroke has been handled.
    void headingWidthChanged(int column, double width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(bool store);
    void place();

    GridView& grid_;
    const TableViewModelSource& shown_;
    DispatchesTableActions& dispatcher_;
    QPointer<QLineEdit> editor_;
    int column_ = -1;
    ColumnHeading previous_;
};
