#pragma once

#include "model/MarkdownTableSource.h"
#include "model/VersionableTable.h"

#include <memory>

// A table of a Markdown document together with the pipe style it is written in, and what it was
// when read while it is unchanged (shared by copies, dropped by the first mutation).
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

    // Notes the table as read: its version, caption and pipe style now.
    void keepSource()
    {
        source_ = std::make_shared<const MarkdownTableSource>(MarkdownTableSource{tableVersion(), table().caption(), variant_});
    }
    // The source while the table is as it was read: the same version (no mutation since), the
    // same caption and pipe style. Null otherwise.
    const MarkdownTableSource* unchangedSource() const
    {
        if (!source_ || source_->version != tableVersion() || source_->caption != table().caption() || source_->variant != variant_)
            return nullptr;
        return source_.get();
    }

    template <class F> void applyMutation(F&& f)
    {
        implementation_.applyMutation(std::forward<F>(f));
        source_.reset();
    }
    Table& tableForSideAspects() { return implementation_.tableForSideAspects(); }

    std::string description() const
    {
        return "MarkdownTable(variant=" + std::to_string(variant_.rawValue) + ", implementation=" + implementation_.description() + ")";
    }

private:
    MarkdownTableVariant variant_ = MarkdownTableVariant::defaultVariant();
    VersionableTable implementation_;
    std::shared_ptr<const MarkdownTableSource> source_;
};
