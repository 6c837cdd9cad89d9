#pragma once

#include <QLineEdit>
#include <QValidator>

#include <cstdint>
#include <optional>
#include <string_view>

// Digits only, at most `maximum`: no sign, no letters, nothing above the bound can be typed.
// The empty text is accepted while typing.
class DimensionValidator : public QValidator {
public:
    DimensionValidator(std::uint64_t maximum, QObject* parent) : QValidator(parent), maximum_(maximum) {}
    State validate(QString& input, int& position) const override;
    std::uint64_t maximum() const { return maximum_; }

private:
    std::uint64_t maximum_;
};

// The value of a text of digits up to the maximum, or none (no digits, anything else in it,
// or a value above the maximum); never overflows, however long the text.
std::optional<std::uint64_t> parseDimension(std::string_view text, std::uint64_t maximum);

// A count field of the new-table wizard and the resize dialog: digits up to a bound, and a
// field left empty or at 0 turns into 1 at once.
class DimensionField : public QLineEdit {
public:
    DimensionField(std::uint64_t maximum, QWidget* parent = nullptr);

    // The value shown; at least 1.
    std::uint64_t value() const;
    void setValue(std::uint64_t value);
    std::uint64_t maximum() const { return validator_->maximum(); }

private:
    DimensionValidator* validator_;
};
