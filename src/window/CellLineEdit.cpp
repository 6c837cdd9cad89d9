#include "window/CellLineEdit.h"

#include "window/Beep.h"

#include <QValidator>

#include <limits>

namespace {

// Compares each proposed text with the one before it: what lies between their common start and
// common end is what the user inserted. An insertion the configuration cannot take beeps, yet
// stays: the user sees it, and the commit refuses a text that does not read.
class InsertionCheck : public QValidator {
public:
    explicit InsertionCheck(CellLineEdit& editor) : QValidator(&editor), editor_(editor) {}

    State validate(QString& input, int&) const override
    {
        const QString& before = editor_.acceptedText();
        qsizetype start = 0;
        while (start < input.size() && start < before.size() && input[start] == before[start])
            ++start;
        qsizetype end = 0;
        while (end < input.size() - start && end < before.size() - start
               && input[input.size() - 1 - end] == before[before.size() - 1 - end])
            ++end;
        if (!allowsInsertion(editor_.configuration(), utf16(QStringView(input).mid(start, input.size() - start - end)),
                             utf16(input)))
            beep();
        return Acceptable;
    }

private:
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
}

void CellLineEdit::setInitialText(const QString& text)
{
    acceptedText_ = text;
    setText(text);
    acceptedText_ = this->text();
}
