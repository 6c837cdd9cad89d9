#pragma once

#include "window/CellTextLayouts.h"

#include <QStyledItemDelegate>

class GridView;

// Makes the grid's cell editors and paints its cells. The editor's keys are the grid's:
// Tab, Shift+Tab, Return, Up and Down end the edit and move; Alt+Return ends the edit in place;
// Escape cancels it. Right at the end of the text, and Left with the caret or the selection at
// its start, end the edit and move as Tab and Shift+Tab do; elsewhere they move the caret. Leaving the editor ends the edit too,
// except that a text which does not read keeps it open.
// Commits never go through Qt's own path: the grid reads the editor when the edit ends.
// Cells are painted directly rather than through the style: a grid repaints hundreds of them
// on every scroll and edit.
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditorDelegate(GridView& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell's text on one line, elided, as plain text; temporary cells on their own background.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    GridView& grid_;
    mutable CellTextLayouts textLayouts_;
};
