#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // Sets the string for the type on the first item, creating the item when there is none.
    virtual void setString(const std::string& text, const std::string& type) = 0;
};

// Keeps its items in memory: tests and command-line tools use it.
class InMemoryPasteboard : public Pasteboard {
public:
    using Item = std::map<std::string, std::string>;

    InMemoryPasteboard() = default;
    explicit InMemoryPasteboard(std::vector<Item> items) : items_(std::move(items)) {}

    std::size_t itemCount() const override { return items_.size(); }
    std::optional<std::string> string(std::size_t item, const std::string& type) const override;
    void clearContents() override { items_.clear(); }
    void setString(const std::string& text, const std::string& type) override;

    const std::vector<Item>& items() const { return items_; }
    void setItems(std::vector<Item> items) { items_ = std::move(items); }

private:
    std::vector<Item> items_;
};

// The process-wide pasteboard that copy and paste use ("the general pasteboard").
std::shared_ptr<Pasteboard> generalPasteboard();
void setGeneralPasteboard(std::shared_ptr<Pasteboard> pasteboard);
