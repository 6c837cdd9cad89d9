// Any text handed to the program as a URL command: read by the URL grammar and carried out by
// the command dispatch against settings in memory and windows that only record. Nothing may
// throw out of the handler; a stored HTML setting is one the export uses as it stands; a file
// is opened only at an absolute, normalised path without a NUL, after one question whose only
// line breaks are the question's own.
#include "export/HTMLExportDefaults.h"
#include "urlcommands/URLActionDispatch.h"
#include "urlcommands/URLComponentsParser.h"
#include "urlcommands/URLSchemeHandler.h"
#include "utilities/UnicodeText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

class RecordingOpener : public URLDocumentOpener {
public:
    bool isOpen(const std::filesystem::path&) const override { return false; }
    void confirm(const std::string& question, Answered answered) override
    {
        questions.push_back(question);
        answered(true);
    }
    void open(const std::filesystem::path& file, const URLSchemeBasedSelection&) override { opened.push_back(file); }
    void refuse(const std::filesystem::path&) override {}

    std::vector<std::string> questions;
    std::vector<std::filesystem::path> opened;
};

void checkQuestion(const std::string& question)
{
    if (std::count(question.begin(), question.end(), '\n') != 3)
        finding("a name added lines to the question", question);
    if (std::any_of(question.begin(), question.end(), [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }))
        finding("a control character in the question", question);
    if (unicode::scalarCount(question) > 400)
        finding("a question too long to read", question);
}

void checkSettings(const std::shared_ptr<InMemorySettingsStore>& store)
{
    const AppSettings settings(store);
    for (const char* key : {oddRowBackgroundDefaultsKey, evenRowBackgroundDefaultsKey}) {
        if (auto value = settings.stringForKey(key); value && !isPlainCSSColour(*value))
            finding("a stored colour the export would not use", *value);
    }
    if (auto prefix = settings.stringForKey(cellPrefixOverrideDefaultsKey);
        prefix && (prefix->empty() || classNameCharacters(*prefix) != *prefix))
        finding("a stored class prefix the export would change", *prefix);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size);
    auto store = std::make_shared<InMemorySettingsStore>();
    RecordingOpener opener;
    // Every absolute path is taken for a regular file, so that the open command goes all the way.
    URLActionDispatch dispatch(store, opener, [](const std::filesystem::path& file) { return file.is_absolute(); });
    std::vector<std::string> reasons;
    const URLSchemeHandler handler([&](const StringAction& action) { dispatch.handleURLAction(action); },
                                   [&](std::string_view, const std::string& reason) { reasons.push_back(reason); });
    handler.handle(url);
    // The same URL again: the answer is remembered and nothing is asked twice.
    handler.handle(url);

    if (opener.questions.size() > 1)
        finding("asked twice about one file", url);
    for (const std::string& question : opener.questions)
        checkQuestion(question);
    for (const std::filesystem::path& file : opener.opened) {
        if (!file.is_absolute() || file != file.lexically_normal() || file.native().find('\0') != std::string::npos)
            finding("opened a path that is not absolute and normal", file.native());
    }
    checkSettings(store);

    // The grammar agrees with itself: a URL it reads gives an action with a lower-case module,
    // and the handler used it.
    if (const auto components = URLComponents::parse(url)) {
        try {
            const StringAction action = URLComponentsParser().parse(*components);
            if (action.module().name() != unicode::lowercased(action.module().name()))
                finding("a module that is not lower-case", action.module().name());
            if (!reasons.empty())
                finding("a URL that parses was not used", reasons.front());
        } catch (const ActionParsingError&) {
            if (reasons.size() != 2)
                finding("a URL that does not parse was not reported", url);
        }
    } else if (reasons != std::vector<std::string>{"not a URL", "not a URL"}) {
        finding("a text that is no URL was not reported", url);
    }
    return 0;
}
