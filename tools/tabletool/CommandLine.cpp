#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

const char* const usageText =
    "usage: tabletool convert [--from md|csv|tsv|json] [--to md|csv|tsv|json|html|latex|html-table|latex-table]\n"
    "                         [--variant N] [--padding|--no-padding] [--caption|--no-caption]\n"
    "                         [--pretty|--compact] [--options N] [--set KEY=VALUE]... [--stats]\n"
    "                         [--read-only] [IN] [-o OUT]\n"
    "Reads IN (or standard input) and writes OUT (or standard output) through the editor's own\n"
    "importers and serializers. Formats default from the file extensions. --read-only reads IN\n"
    "and writes nothing (with --stats: the cost of reading alone).\n";

std::optional<FileFormat> formatFromName(const std::string& name)
{
    static const std::map<std::string, FileFormat> names = {
        {"md", FileFormat::markdown}, {"markdown", FileFormat::markdown}, {"csv", FileFormat::csv},
        {"tsv", FileFormat::tsv}, {"json", FileFormat::json}, {"html", FileFormat::html},
        {"latex", FileFormat::latex}, {"tex", FileFormat::latex}, {"html-table", FileFormat::htmlTable},
        {"latex-table", FileFormat::latexTable}};
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional(it->second);
}

std::optional<FileFormat> formatFromPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.empty())
        return std::nullopt;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::map<std::string, FileFormat> extensions = {
        {"markdown", FileFormat::markdown}, {"md", FileFormat::markdown}, {"mdx", FileFormat::markdown},
        {"mkd", FileFormat::markdown}, {"mkdn", FileFormat::markdown}, {"markdn", FileFormat::markdown},
        {"mdown", FileFormat::markdown}, {"mmd", FileFormat::markdown}, {"text", FileFormat::markdown},
        {"txt", FileFormat::markdown}, {"csv", FileFormat::csv}, {"tsv", FileFormat::tsv},
        {"json", FileFormat::json}, {"html", FileFormat::html}, {"tex", FileFormat::latex}};
    auto it = extensions.find(extension);
    return it == extensions.end() ? std::nullopt : std::optional(it->second);
}

namespace {

std::int64_t parseInteger(const std::string& option, const std::string& text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError(option + " needs a whole number, not \"" + text + "\"");
    return value;
}

FileFormat parseFormat(const std::string& option, const std::string& name)
{
    auto format = formatFromName(name);
    if (!format)
        throw UsageError("unknown format \"" + name + "\" for " + option);
    return *format;
}

} // namespace

ConvertOptions parseConvertOptions(const std::vector<std::string>& arguments)
{
    ConvertOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw UsageError(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--from") {
            options.from = parseFormat(argument, value());
        } else if (argument == "--to") {
            options.to = parseFormat(argument, value());
        } else if (argument == "--variant") {
            options.variant = parseInteger(argument, value());
        } else if (argument == "--options") {
            options.renderOptions = parseInteger(argument, value());
        } else if (argument == "--padding" || argument == "--no-padding") {
            options.padding = argument == "--padding";
        } else if (argument == "--caption" || argument == "--no-caption") {
            options.caption = argument == "--caption";
        } else if (argument == "--pretty" || argument == "--compact") {
            options.pretty = argument == "--pretty";
        } else if (argument == "--set") {
            const std::string& setting = value();
            auto equals = setting.find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError("--set needs KEY=VALUE, not \"" + setting + "\"");
            options.settings[setting.substr(0, equals)] = setting.substr(equals + 1);
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument == "--read-only") {
            options.readOnly = true;
        } else if (argument == "-o" || argument == "--output") {
            options.output = value();
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw UsageError("unknown option " + argument);
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() > 1)
        throw UsageError("only one input file can be given");
    if (!positional.empty())
        options.input = positional.front();
    if (!options.from && !options.input.empty())
        options.from = formatFromPath(options.input);
    if (!options.to && !options.output.empty())
        options.to = formatFromPath(options.output);
    if (!options.from)
        throw UsageError("say what the input is with --from");
    if (!options.to)
        options.to = options.from;
    return options;
}
