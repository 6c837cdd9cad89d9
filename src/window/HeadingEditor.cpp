#include "window/HeadingEditor.h"

#include "interaction/DispatchesTableActions.h"
#include "presenters/TableViewModel.h"
#include "presenters/TableViewModelSource.h"
#include "state/RenameColumn.h"
#include "window/ColumnSizing.h"
#include "window/GridView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

std::optional<ColumnHeading> editedHeading(const ColumnHeading& previous, const std::string& text)
{
    if (previous.isNone() ? text.empty() : previous.string() == text)
        return std::nullopt;
    return ColumnHeading::text(text);
}

HeadingEditor::HeadingEditor(GridView& grid, const TableViewModelSource& shown, DispatchesTableActions& dispatcher)
    : QObject(&grid), grid_(grid), shown_(shown), dispatcher_(dispatcher)
{
    QHeaderView* header = grid.horizontalHeader();
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int column) { start(column); });
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
}

void HeadingEditor::start(int column, const std::optional<std::string>& typedText)
{
    const TableViewModel* viewModel = shown_.tableViewModel();
    QHeaderView* header = grid_.horizontalHeader();
    if (!viewModel || column < 0 || column >= header->count())
        return;
    commit();
    grid_.endEditing();
    column_ = column;
    previous_ = viewModel->table().heading(Index(static_cast<std::uint64_t>(column) + 1));
    editor_ = new QLineEdit(header->viewport());
    editor_->setObjectName(QStringLiteral("headingEditor"));
    editor_->setFrame(false);
    editor_->setFont(header->font());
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
    if (!typedText)
        editor_->selectAll();
}

void HeadingEditor::place()
{
    if (!editor_)
        return;
    QHeaderView* header = grid_.horizontalHeader();
    editor_->setGeometry(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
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
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: commit(); return true;
        case Qt::Key_Escape: cancel(); return true;
        default: return false;
        }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget())
            return false;
        commit();
        return false;
    }
    default: return false;
    }
}
