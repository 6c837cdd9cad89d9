#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Attribute names and values. Names are written in ascending order; an empty map means no
// attributes at all.
using HTMLAttributes = std::map<std::string, std::string>;

// How an element type writes itself: open tag, content and close tag run together (inlined),
// each on lines of their own (block), or run together with attributes on the open tag.
enum class HTMLForm { inlined, block, attributed };

// The writing forms, appending to `out`. Content always passes the empty-line filter first,
// so blank lines inside it vanish and a trailing line feed is dropped.
namespace html {

void appendInline(std::string& out, std::string_view tag, std::string_view content);
// "<T>", the content and "</T>" each on a line of their own, the last one ended by a line
// feed; empty content leaves just the two tag lines.
void appendBlock(std::string& out, std::string_view tag, std::string_view content);
// " name=\"value\"" for each attribute. Values are escaped like cell texts, so no value,
// wherever it came from, can close the quote or open a tag.
std::string attributeText(const HTMLAttributes& attributes);
// Like appendInline with `attributeText` inside the open tag.
void appendAttributed(std::string& out, std::string_view tag, std::string_view attributeText, std::string_view content);

} // namespace html

// An element value: its tag name and its finished text, fixed when it is made.
struct HTMLElement {
    std::string tag;
    std::string string;
};

// A tag name as a template argument: HTMLTagElement<"td", HTMLForm::attributed>.
template <std::size_t N>
struct HTMLTagName {
    constexpr HTMLTagName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
    char text[N];
};

// An element type with a fixed tag, written in the given form.
template <HTMLTagName Tag, HTMLForm Form>
struct HTMLTagElement : HTMLElement {
    HTMLTagElement() : HTMLElement{std::string(Tag.view()), {}} {}

    // Block elements write the block form, every other kind the inline form.
    explicit HTMLTagElement(std::string_view content) : HTMLTagElement()
    {
        if constexpr (Form == HTMLForm::block)
            html::appendBlock(string, tag, content);
        else
            html::appendInline(string, tag, content);
    }

    HTMLTagElement(const HTMLAttributes& attributes, std::string_view content)
        requires(Form == HTMLForm::attributed)
        : HTMLTagElement()
    {
        html::appendAttributed(string, tag, html::attributeText(attributes), content);
    }
};

using Styles = HTMLTagElement<"style", HTMLForm::block>;

// The complete page: "<!DOCTYPE html>", "<html>", the content's lines and "</html>", joined by
// line feeds with none after the last. Empty content leaves one empty line inside. With a
// charset, "<meta charset=...>" follows "<html>", so a browser reads the file's bytes in the
// encoding they are written in.
struct HTMLDocument : HTMLElement {
    HTMLDocument() : HTMLElement{"html", {}} {}
    explicit HTMLDocument(std::string_view content, std::optional<std::string_view> charset = std::nullopt);

    // What comes before the content, and after it, for a page written around content that
    // holds no empty line and neither starts nor ends with a line break.
    static void appendOpening(std::string& out, std::optional<std::string_view> charset);
    static constexpr std::string_view closing = "\n</html>";
};

// Composes the content of an element: elements and texts are concatenated as they are, with
// nothing added between them; an absent optional text adds nothing.
class HTMLStringBuilder {
public:
    HTMLStringBuilder& add(const HTMLElement& element) { text_ += element.string; return *this; }
    HTMLStringBuilder& add(std::string_view text) { text_ += text; return *this; }
    HTMLStringBuilder& add(const char* text) { return add(std::string_view(text)); }
    HTMLStringBuilder& add(const std::optional<std::string>& text)
    {
        if (text)
            text_ += *text;
        return *this;
    }

    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};
