#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A text as a pasteboard holds it: made once and never changed, shared by every type it stands
// under and every copy of the item, so a large text is held once and moved, never copied, onto
// the pasteboard.
class PasteboardText {
public:
    PasteboardText() : PasteboardText(std::string()) {}
    PasteboardText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    PasteboardText(const char* text) : PasteboardText(std::string(text)) {}

    const std::string& string() const { return *text_; }

    friend bool operator==(const PasteboardText& a, const PasteboardText& b) { return a.string() == b.string(); }
    friend std::ostream& operator<<(std::ostream& out, const PasteboardText& text);

private:
    std::shared_ptr<const std::string> text_;
};

// A system clipboard as the core sees it: a list of items, each holding strings keyed by type
// name. The application installs its own adapter; until then an in-memory pasteboard serves.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual std::size_t itemCount() const = 0;
    // The item's string for the type, or none when the item has no string of that type.
    virtual std::optional<std::string> string(std::size_t item, const std::string& type) const = 0;
    // Removes every item.
    virtual void clearContents() = 0;
    // Sets the text for each of the types on the first item, creating the item when there is
    // none; every type shares the one text.
    virtual void setText(PasteboardText text, const std::vector<std::string>& types) = 0;
    // Sets the string for the one type.
    void setString(PasteboardText text, const std::string& type) { setText(std::move(text), {type}); }
};

// Keeps its items in memory: tests and command-line tools use it.
class InMemoryPasteboard : public Pasteboard {
public:
    using Item = std::map<std::string, PasteboardText>;

    InMemoryPasteboard() = default;
    explicit InMemoryPasteboard(std::vector<Item> items) : items_(std::move(items)) {}

    std::size_t itemCount() const override { return items_.size(); }
    std::optional<std::string> string(std::size_t item, const std::string& type) const override;
    void clearContents() override { items_.clear(); }
    void setText(PasteboardText text, const std::vector<std::string>& types) override;

    const std::vector<Item>& items() const { return items_; }
    void setItems(std::vector<Item> items) { items_ = std::move(items); }

private:
    std::vector<Item> items_;
};

// The process-wide pasteboard that copy and paste use ("the general pasteboard").
std::shared_ptr<Pasteboard> generalPasteboard();
void setGeneralPasteboard(std::shared_ptr<Pasteboard> pasteboard);
