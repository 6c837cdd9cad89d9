#include "window/CellEditorDelegate.h"

#include "window/Appearance.h"
#include "window/CellLineEdit.h"
#include "window/CellPainting.h"
#include "window/FocusTakenForAWhile.h"
#include "window/GridModel.h"
#include "window/GridView.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// A line edit keeps 2 px of its own beside its text and 1 px above and below it, and 2 px
// more after a right-aligned text for the caret; these margins make up the difference, so the
// text stays where the cell painted it. Above and below, the margins also move the editor's line
// onto the cell's: a line edit centres the taller of its font's height and its text's glyph box
// and stands the line's top on a whole pixel, where the cell centres the line's own height (its
// tallest font's, a fallback font's included) and draws at fractions of a pixel. For a text in
// the font alone the two agree; for one with fallback glyphs (CJK, for one) they may not. The
// line edit's part is Qt's own (6.4) drawing: GridPaintingTests' EditorTextPositionTest compares
// the editor's text with the cell's and fails when Qt draws it elsewhere.
void placeTextAsTheCellPaintsIt(CellLineEdit& editor)
{
    // As much of the text as a cell shows: enough to know its fonts, without laying out all of a
    // huge one on every key.
    const QString text = editor.text().left(GridModel::shownCharacters);
    const QFontMetrics metrics(editor.font());
    const CellTextLayout line(text, editor.font(), editor.layoutDirection());
    const int top = -1;
    const int bottom = 1;
    const int centredHeight = std::max(metrics.boundingRect(text).height(), metrics.height());
    const qreal editorBaseline = top + (editor.height() - top - bottom - centredHeight + 1) / 2 + metrics.ascent()
                                 + line.ascent() - qRound(line.ascent());
    const qreal cellBaseline = line.baseline(cellTextRect(editor.rect()));
    const int shift = qRound(cellBaseline) - qRound(editorBaseline);
    editor.setTextMargins(cellTextMargin - 2, top + shift, cellTextMargin + 1 - 2 - 2, bottom - shift);
}

// The editor is filled with its cell's own colour, not with the palette's colour for text fields
// (darker than a cell in a dark palette). Setting the same colour again changes nothing, so this
// may run on every change of the palette.
void fillWithTheCellsColour(CellLineEdit& editor, const QModelIndex& index, const QPalette& cellColours)
{
    QPalette colours = editor.palette();
    colours.setColor(QPalette::Base, cellBackgroundOf(index, cellColours));
    editor.setPalette(colours);
}

} // namespace

CellEditorDelegate::CellEditorDelegate(GridView& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto& session = grid_.editSession();
    auto* editor = new CellLineEdit(session ? session->start.configuration : EditingConfiguration::text, parent);
    editor->setFont(option.font);
    // On the side the cell paints it: a line edit would otherwise turn the alignment to the
    // text's own direction, a right-to-left text to the right edge.
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    const auto horizontal = QStyle::visualAlignment(parent->layoutDirection(), alignment) & Qt::AlignHorizontal_Mask;
    editor->setAlignment(horizontal | Qt::AlignAbsolute | Qt::AlignVCenter);
    fillWithTheCellsColour(*editor, index, option.palette);
    editor->setAutoFillBackground(true);
    placeTextAsTheCellPaintsIt(*editor);
    connect(editor, &QLineEdit::textChanged, editor, [editor] { placeTextAsTheCellPaintsIt(*editor); });
    connect(editor, &QLineEdit::textChanged, &grid_, &GridView::editedTextChanged);
    return editor;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    // Qt asks again when the cell's data changes during the edit; the typed text stays.
    if (editor->property("cellTextSet").toBool())
        return;
    editor->setProperty("cellTextSet", true);
    auto* lineEdit = static_cast<CellLineEdit*>(editor);
    const auto& session = grid_.editSession();
    if (!session)
        return;
    lineEdit->setInitialText(QString::fromStdString(session->start.editorText));
}

void CellEditorDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void CellEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
    placeTextAsTheCellPaintsIt(*static_cast<CellLineEdit*>(editor));
}

void CellEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintGridCell(*painter, option, index, textLayouts_);
}

void CellEditorDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(GridModel::TemporaryCellRole).toBool())
        option->backgroundBrush = windowcolors::temporaryCellBackground(option->palette);
}

bool CellEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<CellLineEdit*>(object);
    if (!editor)
        return false;
    auto commitThenMove = [this](std::optional<GridMovement> movement) {
        if (grid_.commitEditing() && movement)
            grid_.move(*movement);
        return true;
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Escape belongs to the editor, not to a window shortcut.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Tab: return commitThenMove(GridMovement::tabCell);
        case Qt::Key_Backtab: return commitThenMove(GridMovement::backtabCell);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers & Qt::ShiftModifier)
                return commitThenMove(GridMovement::moveUp);
            if (modifiers & Qt::AltModifier)
                return commitThenMove(std::nullopt);
            return commitThenMove(GridMovement::moveDown);
        case Qt::Key_Up: return commitThenMove(GridMovement::moveUp);
        case Qt::Key_Down: return commitThenMove(GridMovement::moveDown);
        // Past the text's end or start the arrow goes on to the next or previous cell, as Tab
        // and Shift+Tab do; elsewhere it moves the caret. Right goes on only from a caret at the
        // end; Left goes on whenever the caret or the selection begins at the text's start, so
        // Left over a text selected whole leaves the cell too.
        case Qt::Key_Right:
            if (modifiers == Qt::NoModifier && !editor->hasSelectedText() && editor->cursorPosition() == editor->text().size())
                return commitThenMove(GridMovement::tabCell);
            return false;
        case Qt::Key_Left: {
            const int location = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
            if (modifiers == Qt::NoModifier && location == 0)
                return commitThenMove(GridMovement::backtabCell);
            return false;
        }
        case Qt::Key_Escape: grid_.cancelEditing(); return true;
        default: return false;
        }
    }
    case QEvent::FocusOut: {
        // A context menu, the menu bar (Alt) or another window taking the keyboard for a while
        // leaves the edit open.
        if (keyboardTakenForAWhile(*static_cast<QFocusEvent*>(event)))
            return false;
        // A click elsewhere ends the edit; a text that does not read beeps and keeps the
        // editor, which takes the keyboard back once the focus change is over (Qt moves the
        // focus on after this focus-out event: setting it here would be undone).
        if (grid_.isEditingCell() && grid_.cellEditor() == editor && !grid_.commitEditing())
            QTimer::singleShot(0, editor, [editor] {
                if (editor->isVisible())
                    editor->setFocus(Qt::OtherFocusReason);
            });
        return false;
    }
    case QEvent::PaletteChange:
        // The appearance changed during the edit: the cells' new colour.
        if (const auto& session = grid_.editSession(); session && editor->parentWidget())
            fillWithTheCellsColour(*editor, session->index, editor->parentWidget()->palette());
        return false;
    default: return false;
    }
}
