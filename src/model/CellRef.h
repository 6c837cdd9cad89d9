#pragma once

#include "model/CellData.h"

#include <string_view>

// A read-only view of one stored cell, valid while the storage it came from is unchanged.
// Writers use it to read cells without copying their texts.
class CellRef {
public:
    using Kind = CellData::Kind;

    CellRef() = default;
    static CellRef ofText(std::string_view t) { CellRef r; r.kind_ = Kind::text; r.text_ = t; return r; }
    static CellRef ofBits(Kind kind, std::int64_t bits) { CellRef r; r.kind_ = kind; r.bits_ = bits; return r; }

    Kind kind() const { return kind_; }
    std::string_view text() const { return text_; }
    bool boolValue() const { return bits_ != 0; }
    std::int64_t intValue() const { return bits_; }
    double doubleValue() const { double d; static_assert(sizeof d == sizeof bits_); __builtin_memcpy(&d, &bits_, sizeof d); return d; }
    bool isEmpty() const { return kind_ == Kind::empty; }

    CellData toCellData() const;
    // Appends the display text (see CellData::displayText) without building a CellData.
    void appendDisplayText(std::string& out) const;

private:
    Kind kind_ = Kind::empty;
    std::int64_t bits_ = 0;
    std::string_view text_;
};
