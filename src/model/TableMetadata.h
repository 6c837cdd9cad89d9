#pragma once

// Format-specific metadata a table may carry.
class TableMetadata {
public:
    virtual ~TableMetadata() = default;
};

// Metadata that switches on the inference of new row values and new column headings.
class FormatMetadata : public TableMetadata {
public:
    virtual bool infersNewRowValues() const = 0;
    virtual bool infersNewColumnHeaders() const = 0;
};

// Whether a JSON document is (or is to be written) pretty-printed.
struct JSONTraits {
    bool prettyPrinted = false;
    friend bool operator==(const JSONTraits&, const JSONTraits&) = default;
};

// The metadata of a table read from a JSON file.
class JSONTableMetadata final : public FormatMetadata {
public:
    JSONTableMetadata(bool infersNewRowValues, bool infersNewColumnHeaders, JSONTraits traits)
        : infersNewRowValues_(infersNewRowValues), infersNewColumnHeaders_(infersNewColumnHeaders), traits_(traits) {}

    bool infersNewRowValues() const override { return infersNewRowValues_; }
    bool infersNewColumnHeaders() const override { return infersNewColumnHeaders_; }
    const JSONTraits& traits() const { return traits_; }

private:
    bool infersNewRowValues_;
    bool infersNewColumnHeaders_;
    JSONTraits traits_;
};
