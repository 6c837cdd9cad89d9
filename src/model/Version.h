#pragma once

#include <array>
#include <cstdint>
#include <string>

// A table version: an identifier that is new for every created version, and a revision
// that counts mutations from 0.
class Version {
public:
    using Identifier = std::array<std::uint64_t, 2>;

    // A fresh random identifier with revision 0.
    Version();

    const Identifier& identifier() const { return identifier_; }
    std::int64_t revision() const { return revision_; }
    void setRevision(std::int64_t revision) { revision_ = revision; }
    void advance() { ++revision_; }

    friend bool operator==(const Version&, const Version&) = default;

    // The identifier in the usual 8-4-4-4-12 hexadecimal form.
    std::string identifierText() const;

private:
    Identifier identifier_;
    std::int64_t revision_ = 0;
};
