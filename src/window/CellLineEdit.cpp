#include "window/CellLineEdit.h"

#include "window/InputRefusal.h"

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
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { acceptedText_ = text; });
    connect(this, &QLineEdit::inputRejected, this, [this] { refuseInput(*this, whatTheCellTakes(configuration_)); });
}

void CellLineEdit::setInitialText(const QString& text)
{
    acceptedText_ = text;
    setText(text);
    acceptedText_ = this->text();
}
