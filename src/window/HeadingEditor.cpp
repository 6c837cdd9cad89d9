#include "window/HeadingEditor.h"

#include "interaction/DispatchesTableActions.h"
#include "presenters/TableViewModel.h"
#include "presenters/TableViewModelSource.h"
#include "state/RenameColumn.h"
#include "window/Appearance.h"
#include "window/Beep.h"
#include "window/ColumnSizing.h"
#include "window/FocusTakenForAWhile.h"
#include "window/GridHeaderView.h"
#include "window/GridMovement.h"
#include "window/GridView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

namespace {

// A heading is one line: line breaks that arrive (pasted, from an input method) become spaces,
// a carriage return and line feed pair one space.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        for (qsizetype at = input.indexOf(QLatin1Char('\r')); at >= 0; at = input.indexOf(QLatin1Char('\r'), at)) {
            if (at + 1 < input.size() && input[at + 1] == QLatin1Char('\n')) {
                input.remove(at, 1);
                if (position > at)
                    --position;
            }
            input[at] = QLatin1Char(' ');
        }
        input.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return Acceptable;
    }
};

} // namespace

std::optional<ColumnHeading> editedHeading(const ColumnHeading& previous, const std::string& text)
{
    if (previous.isNone() ? text.empty() : previous.string() == text)
        return std::nullopt;
    return ColumnHeading::text(text);
}

QRect headingEditorFrame(const QRect& section, int lineHeight)
{
    constexpr int leading = 2, trailing = 1, aboveAndBelow = 2;
    const int height = std::max(0, std::min(lineHeight, section.height() - 2 * aboveAndBelow));
    const int top = (section.height() - height) / 2;
    return QRect(section.left() + leading, section.top() + top, section.width() - leading - trailing, height);
}

HeadingEditor::HeadingEditor(GridView& grid, const TableViewModelSource& shown, DispatchesTableActions& dispatcher)
    : QObject(&grid), grid_(grid), shown_(shown), dispatcher_(dispatcher)
{
    QHeaderView* header = grid.horizontalHeader();
    headerViewport_ = header->viewport();
    headerViewport_->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    // Another table (or a replaced one) is about to be shown: the column no longer names the
    // heading being edited, and storing the text now would change the wrong table. Whoever
    // changes the shown table ends the edit first; one left open here is dropped, audibly.
    connect(grid.model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!editor_)
            return;
        cancel();
        beep();
    });
}

void HeadingEditor::start(int column, const std::optional<std::string>& typedText, std::optional<QPoint> click)
{
    const TableViewModel* viewModel = shown_.tableViewModel();
    QHeaderView* header = grid_.horizontalHeader();
    if (!viewModel || column < 0 || column >= header->count())
        return;
    commit();
    // A cell text that does not read keeps its editor open: no heading edit then.
    if (!grid_.commitEditing())
        return;
    column_ = column;
    previous_ = viewModel->table().heading(Index(static_cast<std::uint64_t>(column) + 1));
    editor_ = new QLineEdit(header->viewport());
    editor_->setObjectName(QStringLiteral("headingEditor"));
    editor_->setFrame(false);
    editor_->setFont(header->font());
    // The heading's own colours: its text colour on the text background the header paints
    // behind an edited heading.
    QPalette colours = editor_->palette();
    colours.setColor(QPalette::Text, windowcolors::headerText(header->palette()));
    colours.setColor(QPalette::Base, windowcolors::textBackground(header->palette()));
    editor_->setPalette(colours);
    editor_->setAutoFillBackground(true);
    editor_->setValidator(new OneLine(editor_));
    // The heading keeps its place while it is edited.
    const QVariant alignment = grid_.model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    editor_->setAlignment(
        ((alignment.isValid() ? alignment.value<Qt::Alignment>() : header->defaultAlignment()) & Qt::AlignHorizontal_Mask)
        | Qt::AlignVCenter);
    editor_->setText(QString::fromStdString(typedText ? *typedText : previous_.string()));
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QFontMetricsF metrics(editor_->font());
        Q_EMIT headingWidthChanged(column_, columnsizing::textWidth(metrics, text.toStdString()) + columnsizing::textMargin);
    });
    grid_.scrollTo(grid_.model()->index(std::max(0, grid_.rowAt(0)), column));
    place();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // The caret goes where the click was, else after the text (setText put it there).
    if (click)
        editor_->setCursorPosition(editor_->cursorPositionAt(editor_->mapFrom(header->viewport(), *click)));
}

void HeadingEditor::place()
{
    if (!editor_)
        return;
    QHeaderView* header = grid_.horizontalHeader();
    const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
    editor_->setGeometry(headingEditorFrame(section, editor_->minimumSizeHint().height()));
}

void HeadingEditor::commit() { end(true); }
void HeadingEditor::cancel() { end(false); }

void HeadingEditor::end(bool store)
{
    if (!editor_)
        return;
    QLineEdit* editor = editor_;
    editor_ = nullptr;
    const std::string text = editor->text().toStdString();
    const bool hadFocus = editor->hasFocus();
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    if (hadFocus)
        grid_.setFocus(Qt::OtherFocusReason);
    grid_.fitColumn(column_);
    if (!store)
        return;
    if (const std::optional<ColumnHeading> heading = editedHeading(previous_, text))
        dispatcher_.dispatch(RenameColumn{Index(static_cast<std::uint64_t>(column_) + 1), *heading});
}

bool HeadingEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's events come also while the grid is being destroyed: compare, ask nothing.
    if (watched == headerViewport_)
        return handleHeaderClick(*event);
    if (watched != editor_)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Return and Escape belong to the editor, not to a window shortcut.
        if (const int key = static_cast<QKeyEvent*>(event)->key(); key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: return handleKey(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (!keyboardTakenForAWhile(*static_cast<QFocusEvent*>(event)))
            commit();
        return false;
    default: return false;
    }
}

bool HeadingEditor::handleKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    auto commitThenMove = [this](std::optional<GridMovement> movement) {
        commit();
        if (movement)
            grid_.move(*movement);
        return true;
    };
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & Qt::AltModifier)
            return commitThenMove(std::nullopt);
        // Shift+Return moves up, and nothing lies above the headings.
        if (modifiers & Qt::ShiftModifier)
            return true;
        return commitThenMove(GridMovement::moveDown);
    case Qt::Key_Tab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        return commitThenMove(modifiers & Qt::ShiftModifier ? GridMovement::backtabCell : GridMovement::tabCell);
    case Qt::Key_Backtab: return commitThenMove(GridMovement::backtabCell);
    case Qt::Key_Up: return modifiers == Qt::NoModifier; // nothing lies above the headings
    case Qt::Key_Down: return modifiers == Qt::NoModifier && commitThenMove(GridMovement::moveDown);
    case Qt::Key_Escape: cancel(); return true;
    default: return false;
    }
}

bool HeadingEditor::handleHeaderClick(QEvent& event)
{
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse.position().toPoint();
    const int column = grid_.horizontalHeader()->logicalIndexAt(at);
    // A press on the edge between two headings resizes a column and selects nothing.
    if (column < 0 || static_cast<const GridHeaderView*>(grid_.horizontalHeader())->resizedSectionAt(at) >= 0)
        return false;
    if (!grid_.endsOpenEditForClick())
        return true;
    Q_EMIT headingSelectionRequested(column);
    if (event.type() == QEvent::MouseButtonPress)
        return false;
    start(column, std::nullopt, at);
    return true;
}
