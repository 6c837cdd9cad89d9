#include "urlcommands/Module.h"

#include "utilities/UnicodeText.h"

Module::Module(std::string_view name) : name_(unicode::lowercased(name)) {}

const Module& Module::preference()
{
    static const Module module("preference");
    return module;
}

const Module& Module::app()
{
    static const Module module("app");
    return module;
}
