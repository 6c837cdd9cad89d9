#include "state/InsertionPosition.h"

Index InsertionPosition::insertedIndex(std::uint64_t count) const
{
    switch (kind_) {
    case Case::before: return index_;
    case Case::after: return index_.next();
    case Case::end: break;
    }
    return Index(count + 1);
}

std::string InsertionPosition::text() const
{
    switch (kind_) {
    case Case::before: return "Before " + index_.text();
    case Case::after: return "After " + index_.text();
    case Case::end: break;
    }
    return "At End";
}
