#pragma once

#include "model/VersionableTable.h"

// A table of a Markdown document together with the pipe style it is written in.
class MarkdownTable : public TableForwarding<MarkdownTable> {
public:
    MarkdownTable() = default;
    MarkdownTable(MarkdownTableVariant variant, VersionableTable implementation)
        : variant_(variant), implementation_(std::move(implementation)) {}

    MarkdownTableVariant variant() const { return variant_; }
    void setVariant(MarkdownTableVariant variant) { variant_ = variant; }
    MarkdownTableVariant markdownVariant() const { return variant_; }
    const VersionableTable& implementation() const { return implementation_; }
    VersionableTable& implementation() { return implementation_; }

    const Table& table() const { return implementation_.table(); }
    const Version& tableVersion() const { return implementation_.tableVersion(); }

    template <class F> void applyMutation(F&& f) { implementation_.applyMutation(std::forward<F>(f)); }
    Table& tableForSideAspects() { return implementation_.tableForSideAspects(); }

    std::string description() const
    {
        return "MarkdownTable(variant=" + std::to_string(variant_.rawValue) + ", implementation=" + implementation_.description() + ")";
    }

private:
    MarkdownTableVariant variant_ = MarkdownTableVariant::defaultVariant();
    VersionableTable implementation_;
};
