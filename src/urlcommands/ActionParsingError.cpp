#include "urlcommands/ActionParsingError.h"

#include "utilities/ExceptionMessage.h"

ActionParsingError::ActionParsingError(std::exception_ptr wrapped)
    : wrapped_(std::move(wrapped)), description_(wrapped_ ? exceptionMessage(wrapped_) : "parsing failed")
{
}

ActionParsingError ActionParsingError::from(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ActionParsingError& parsingError) {
        return parsingError;
    } catch (...) {
        return wrapping(std::move(error));
    }
}
