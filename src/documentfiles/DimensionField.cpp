#include "documentfiles/DimensionField.h"

#include <algorithm>

std::optional<std::uint64_t> parseDimension(std::string_view text, std::uint64_t maximum)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char character : text) {
        if (character < '0' || character > '9')
            return std::nullopt;
        const std::uint64_t digit = std::uint64_t(character - '0');
        if (digit > maximum || value > (maximum - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

QValidator::State DimensionValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Intermediate;
    return parseDimension(input.toStdString(), maximum_) ? Acceptable : Invalid;
}

DimensionField::DimensionField(std::uint64_t maximum, QWidget* parent)
    : QLineEdit(parent), validator_(new DimensionValidator(std::max<std::uint64_t>(maximum, 1), this))
{
    setValidator(validator_);
    setValue(1);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (parseDimension(text.toStdString(), validator_->maximum()).value_or(0) == 0)
            setValue(1);
    });
}

std::uint64_t DimensionField::value() const
{
    return std::max<std::uint64_t>(parseDimension(text().toStdString(), validator_->maximum()).value_or(1), 1);
}

void DimensionField::setValue(std::uint64_t value)
{
    setText(QString::number(std::clamp<std::uint64_t>(value, 1, validator_->maximum())));
}
