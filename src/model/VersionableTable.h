#pragma once

#include "model/TableForwarding.h"
#include "model/Version.h"

// A table with its version: every mutation goes to the table and then adds one to the
// revision, also a mutation that changes nothing. Caption, selection and metadata changes
// are not revisions.
class VersionableTable : public TableForwarding<VersionableTable> {
public:
    VersionableTable() = default;
    explicit VersionableTable(Table implementation) : implementation_(std::move(implementation)) {}

    const Table& table() const { return implementation_; }
    const Version& tableVersion() const { return version_; }
    MarkdownTableVariant markdownVariant() const { return implementation_.markdownVariant(); }

    template <class F> void applyMutation(F&& f)
    {
        f(implementation_);
        version_.advance();
    }
    Table& tableForSideAspects() { return implementation_; }

    std::string description() const
    {
        return "VersionableTable(implementation=" + implementation_.description() + ", tableVersion=Version(identifier="
            + version_.identifierText() + ", revision=" + std::to_string(version_.revision()) + "))";
    }

private:
    Table implementation_;
    Version version_;
};
