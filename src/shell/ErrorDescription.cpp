#include "shell/ErrorDescription.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

std::string typeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string unlocatedDescription()
{
    return std::string("The operation couldn\u2019t be completed. (") + LocatedError::domain + " error 0.)";
}

} // namespace

LocatedError::LocatedError(std::optional<std::string> message, std::string function, std::string file, int line)
    : std::runtime_error(message.value_or(unlocatedDescription())), message_(std::move(message)),
      function_(std::move(function)), file_(std::move(file)), line_(line)
{
}

std::string LocatedError::debugDescription() const
{
    const std::string key = std::string(domain) + ".";
    std::string text = std::string("Error Domain=") + domain + " Code=0 \"" + what() + "\" UserInfo={";
    text += key + "function=" + function_ + ", " + key + "file=" + file_ + ", " + key + "line=" + std::to_string(line_);
    return text + "}";
}

ErrorDescription describeError(const std::exception_ptr& error)
{
    if (!error)
        return {"(no error)", "(no error)"};
    try {
        std::rethrow_exception(error);
    } catch (const LocatedError& located) {
        return {located.what(), located.debugDescription()};
    } catch (const std::exception& e) {
        return {e.what(), typeName(typeid(e)) + ": " + e.what()};
    } catch (const std::string& text) {
        return {text, "std::string: " + text};
    } catch (const char* text) {
        return {text, std::string("const char*: ") + text};
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        const std::string name = type ? typeName(*type) : "unknown";
        return {"unknown error", "unknown error of type " + name};
    }
}
