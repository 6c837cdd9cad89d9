#include "window/CellLineEdit.h"

#include "window/InputRefusal.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// Compares each proposed text with the one before it: what lies between their common start and
// common end is what the user inserted. An insertion the configuration cannot take is invalid,
// which makes the line edit undo it and report it (inputRejected).
class InsertionCheck : public QValidator {
public:
    explicit InsertionCheck(CellLineEdit& editor) : QValidator(&editor), editor_(editor) {}

    State validate(QString& input, int& position) const override
    {
        const QString& before = editor_.acceptedText();
        qsizetype start = 0;
        while (start < input.size() && start < before.size() && input[start] == before[start])
            ++start;
        qsizetype end = 0;
        while (end < input.size() - start && end < before.size() - start
               && input[input.size() - 1 - end] == before[before.size() - 1 - end])
            ++end;
        dropLineEndOfOneLine(input, start, input.size() - end, position);
        if (!allowsInsertion(editor_.configuration(), utf16(QStringView(input).mid(start, input.size() - start - end)),
                             utf16(input)))
            return Invalid;
        editor_.showTabsAsSpaces(input, start, input.size() - end);
        return Acceptable;
    }

private:
    // A copied spreadsheet cell arrives as one line with a line end after it: the line end of
    // an insertion of one line goes; an insertion of several lines stays as it is.
    static void dropLineEndOfOneLine(QString& input, qsizetype start, qsizetype end, int& position)
    {
        const QStringView inserted = QStringView(input).mid(start, end - start);
        qsizetype lineEnd = inserted.size();
        if (inserted.endsWith(u"\r\n"))
            lineEnd -= 2;
        else if (inserted.endsWith(u'\n') || inserted.endsWith(u'\r'))
            lineEnd -= 1;
        const QStringView line = inserted.first(lineEnd);
        if (lineEnd == inserted.size() || line.contains(u'\n') || line.contains(u'\r'))
            return;
        const qsizetype dropped = inserted.size() - lineEnd;
        input.remove(start + lineEnd, dropped);
        if (position > start + lineEnd)
            position = static_cast<int>(std::max<qsizetype>(start + lineEnd, position - dropped));
    }

    static std::u16string_view utf16(QStringView text)
    {
        return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
    }

    CellLineEdit& editor_;
};

} // namespace

CellLineEdit::CellLineEdit(EditingConfiguration configuration, QWidget* parent)
    : QLineEdit(parent), configuration_(configuration)
{
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    setValidator(new InsertionCheck(*this));
    connect(this, &QLineEdit::textChanged, this, &CellLineEdit::textAccepted);
    connect(this, &QLineEdit::inputRejected, this, [this] { refuseInput(*this, whatTheCellTakes(configuration_)); });
}

void CellLineEdit::setInitialText(const QString& text)
{
    QString shown = text;
    TabMarks tabs;
    for (qsizetype at = 0; at < shown.size(); ++at)
        if (shown[at] == u'\t') {
            if (tabs.empty())
                tabs.assign(static_cast<std::size_t>(shown.size()), false);
            tabs[static_cast<std::size_t>(at)] = true;
            shown[at] = u' ';
        }
    acceptedText_ = shown;
    tabs_ = tabs;
    proposed_ = {shown, std::move(tabs), std::nullopt};
    setText(shown);
    if (this->text() != shown)
        tabs_.clear();
    acceptedText_ = this->text();
    states_ = {{qHash(acceptedText_), acceptedText_.size(), tabs_}};
    currentState_ = 0;
}

QString CellLineEdit::cellText() const
{
    QString edited = text();
    if (tabs_.size() != static_cast<std::size_t>(edited.size()))
        return edited;
    for (qsizetype at = 0; at < edited.size(); ++at)
        if (tabs_[static_cast<std::size_t>(at)])
            edited[at] = u'\t';
    return edited;
}

void CellLineEdit::showTabsAsSpaces(QString& proposed, qsizetype insertedFrom, qsizetype insertedTo)
{
    // The same text checked again (after the line end or the tabs of an insertion went).
    if (proposed == proposed_.text)
        return;
    // The line edit's own undo and redo bring back a text shown before, tabs and all.
    if (const std::optional<std::size_t> restored = restoredState(proposed)) {
        proposed_ = {proposed, states_[*restored].tabs, restored};
        return;
    }
    // Any other change keeps the marks of the characters it keeps; the tabs it inserts show as
    // spaces.
    const bool insertsTab = QStringView(proposed).mid(insertedFrom, insertedTo - insertedFrom).contains(u'\t');
    TabMarks tabs;
    if (insertsTab || !tabs_.empty()) {
        const auto size = static_cast<std::size_t>(proposed.size());
        const auto from = static_cast<std::size_t>(insertedFrom);
        const auto to = static_cast<std::size_t>(insertedTo);
        const std::size_t keptEnd = size - to;
        const auto marked = [this](std::size_t at) { return at < tabs_.size() && tabs_[at]; };
        tabs.assign(size, false);
        for (std::size_t at = 0; at < from; ++at)
            tabs[at] = marked(at);
        for (std::size_t at = 0; at < keptEnd; ++at)
            tabs[to + at] = marked(static_cast<std::size_t>(acceptedText_.size()) - keptEnd + at);
        for (qsizetype at = insertedFrom; at < insertedTo; ++at)
            if (proposed[at] == u'\t') {
                proposed[at] = u' ';
                tabs[static_cast<std::size_t>(at)] = true;
            }
        if (std::find(tabs.begin(), tabs.end(), true) == tabs.end())
            tabs.clear();
    }
    proposed_ = {proposed, std::move(tabs), std::nullopt};
}

std::optional<std::size_t> CellLineEdit::restoredState(const QString& text) const
{
    if (restoring_ == Restoring::no || states_.empty())
        return std::nullopt;
    const std::size_t hash = qHash(text);
    const auto matches = [&](const ShownState& state) { return state.size == text.size() && state.hash == hash; };
    if (restoring_ == Restoring::undo) {
        for (std::size_t at = std::min(currentState_, states_.size()); at-- > 0;)
            if (matches(states_[at]))
                return at;
    } else {
        for (std::size_t at = currentState_ + 1; at < states_.size(); ++at)
            if (matches(states_[at]))
                return at;
    }
    return std::nullopt;
}

void CellLineEdit::textAccepted(const QString& text)
{
    // Every change is checked first; a text that was not is taken as holding no tab.
    const bool checked = text == proposed_.text;
    tabs_ = checked ? proposed_.tabs : TabMarks{};
    acceptedText_ = text;
    if (checked && proposed_.restoredState) {
        currentState_ = *proposed_.restoredState;
        return;
    }
    // The texts shown, in order, as the line edit's undo steps through them: a new change
    // drops those undone. A few dozen are enough for the undo steps taken inside one cell.
    constexpr std::size_t keptStates = 64;
    if (currentState_ + 1 < states_.size())
        states_.resize(currentState_ + 1);
    states_.push_back({qHash(text), text.size(), tabs_});
    if (states_.size() > keptStates)
        states_.erase(states_.begin());
    currentState_ = states_.size() - 1;
}

void CellLineEdit::copyWithTabs(bool cut)
{
    if (!hasSelectedText())
        return;
    QGuiApplication::clipboard()->setText(cellText().mid(selectionStart(), selectedText().size()));
    if (cut && !isReadOnly())
        del();
}

void CellLineEdit::restore(Restoring step)
{
    restoring_ = step;
    step == Restoring::undo ? undo() : redo();
    restoring_ = Restoring::no;
}

void CellLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (!tabs_.empty() && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))) {
        copyWithTabs(event->matches(QKeySequence::Cut));
        event->accept();
        return;
    }
    restoring_ = event->matches(QKeySequence::Undo)   ? Restoring::undo
                 : event->matches(QKeySequence::Redo) ? Restoring::redo
                                                      : Restoring::no;
    QLineEdit::keyPressEvent(event);
    restoring_ = Restoring::no;
}

void CellLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The editor's own menu of a line edit's usual commands, acting as their keys do: copy and
    // cut keep the tabs, undo and redo bring them back. Qt's standard menu would do without the
    // tabs: its entries are wired to the line edit's own slots, and Qt (6.4) gives them no names
    // to tell them apart by. GridKeyTests' CellEditorMenuTest checks the entries and what they do.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this, menu](const QString& title, const QKeySequence& key, bool enabled, auto act) {
        QAction* action = menu->addAction(key.isEmpty() ? title : title + u'\t' + key.toString(QKeySequence::NativeText));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, act);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    add(tr("&Undo"), QKeySequence::Undo, editable && isUndoAvailable(), [this] { restore(Restoring::undo); });
    add(tr("&Redo"), QKeySequence::Redo, editable && isRedoAvailable(), [this] { restore(Restoring::redo); });
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, editable && selected, [this] { copyWithTabs(true); });
    add(tr("&Copy"), QKeySequence::Copy, selected, [this] { copyWithTabs(false); });
    add(tr("&Paste"), QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add(tr("Delete"), QKeySequence(), editable && selected, [this] { del(); });
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !text().isEmpty() && selectedText().size() != text().size(),
        [this] { selectAll(); });
    menu->popup(event->globalPos());
}
