#pragma once

#include "urlcommands/StringAction.h"

#include <functional>
#include <string_view>

// Receives the URL commands other programs send (as program arguments, handed on to the
// running instance), reads each into a StringAction and hands it on. What it hands the action
// to, and what happens around the call, is the action parser's choice: it is given the parse
// function and calls it with an action handler.
class URLSchemeHandler {
public:
    using ActionHandler = std::function<void(const StringAction&)>;
    // Reads the URL and calls the handler once with the action; throws ActionParsingError
    // without calling it when the URL does not fit the grammar.
    using ParseFunction = std::function<void(const ActionHandler&)>;
    using ActionParserFunction = std::function<void(const ParseFunction&)>;
    // Given every URL that cannot be used.
    using FallbackHandler = std::function<void(std::string_view url)>;

    URLSchemeHandler(ActionParserFunction actionParser, FallbackHandler fallback = {})
        : actionParser_(std::move(actionParser)), fallback_(std::move(fallback))
    {
    }
    // The action parser that parses with the given handler and lets the error pass.
    static URLSchemeHandler withActionHandler(ActionHandler handler, FallbackHandler fallback = {});

    // Nothing reaches the sender: a URL that is no URL, does not parse, or whose action parser
    // fails goes to the fallback (when there is one) and is otherwise dropped without a word.
    void handle(std::string_view url) const;

private:
    ActionParserFunction actionParser_;
    FallbackHandler fallback_;
};
