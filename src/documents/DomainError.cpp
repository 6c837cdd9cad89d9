#include "documents/DomainError.h"

std::string DomainError::localizedDescription() const
{
    const auto found = userInfo.find(errorinfokeys::localizedDescription);
    return found == userInfo.end() ? std::string() : found->second;
}
