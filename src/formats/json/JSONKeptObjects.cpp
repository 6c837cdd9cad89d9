#include "formats/json/JSONKeptObjects.h"

#include "formats/ParallelRowText.h"
#include "formats/SourceBytes.h"
#include "formats/SourceCopies.h"
#include "formats/TableRowReader.h"
#include "formats/TextDecoding.h"
#include "formats/json/JSONColumnKeys.h"
#include "formats/json/JSONFlatObjectParser.h"
#include "formats/json/JSONScalarParser.h"
#include "formats/json/JSONStringParser.h"
#include "formats/json/JSONTableText.h"
#include "formats/json/JSONWhitespace.h"

#include <map>

namespace json {

namespace {

// The array's text cut at its objects: what stands before the first, the objects, what stands
// between each two, and everything after the last.
struct ArrayPieces {
    std::string_view prefix;
    std::vector<std::string_view> objects;
    std::vector<std::string_view> separators;
    std::string_view suffix;
};

// The end of the flat object that starts the text (just after its "}"), found by its braces and
// quotes alone: the file was read as flat objects already, so no brace stands inside one but in
// its strings.
std::optional<std::size_t> objectEnd(std::string_view text)
{
    for (std::size_t pos = 1; pos < text.size(); ++pos) {
        if (text[pos] == '}')
            return pos + 1;
        if (text[pos] != '"')
            continue;
        for (++pos; pos < text.size() && text[pos] != '"'; ++pos)
            if (text[pos] == '\\')
                ++pos;
    }
    return std::nullopt;
}

std::optional<ArrayPieces> arrayPieces(std::string_view text)
{
    ArrayPieces pieces;
    std::string_view rest = text;
    skipWhitespace(rest);
    if (!rest.starts_with('['))
        return std::nullopt;
    rest.remove_prefix(1);
    const char* lastEnd = text.data();
    for (;;) {
        skipWhitespace(rest);
        if (!rest.starts_with('{'))
            break;
        const std::string_view between(lastEnd, std::size_t(rest.data() - lastEnd));
        if (pieces.objects.empty())
            pieces.prefix = between;
        else
            pieces.separators.push_back(between);
        const std::optional<std::size_t> end = objectEnd(rest);
        if (!end)
            return std::nullopt;
        pieces.objects.push_back(rest.substr(0, *end));
        rest.remove_prefix(*end);
        lastEnd = rest.data();
        skipWhitespace(rest);
        if (!rest.starts_with(','))
            break;
        rest.remove_prefix(1);
    }
    pieces.suffix = std::string_view(lastEnd, std::size_t(text.data() + text.size() - lastEnd));
    return pieces;
}

// One object's text cut at its members: its keys as written (quotes included) and the texts
// around them.
struct ObjectPieces {
    std::vector<std::string_view> keys;
    std::string_view open;       // "{" up to the first key
    std::string_view colon;      // after the first key, up to its value
    std::string_view separator;  // after the first value, up to the second key
    std::string_view close;      // after the last value, "}" included
};

std::size_t trailingSpaceLength(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && (text[text.size() - 1 - n] == ' ' || (text[text.size() - 1 - n] >= 0x09 && text[text.size() - 1 - n] <= 0x0D)))
        ++n;
    return n;
}

std::optional<ObjectPieces> objectPieces(std::string_view object)
{
    ObjectPieces pieces;
    std::string_view rest = object.substr(1);
    JSONTextPool pool;
    JSONFailure failure;
    skipWhitespace(rest);
    const char* valueEnd = nullptr;
    while (rest.starts_with('"')) {
        const char* keyStart = rest.data();
        if (!JSONStringParser::read(rest, pool))
            return std::nullopt;
        const std::string_view key(keyStart, std::size_t(rest.data() - keyStart));
        if (pieces.keys.empty())
            pieces.open = std::string_view(object.data(), std::size_t(keyStart - object.data()));
        else if (pieces.keys.size() == 1)
            pieces.separator = std::string_view(valueEnd, std::size_t(keyStart - valueEnd));
        pieces.keys.push_back(key);
        skipWhitespace(rest);
        if (!rest.starts_with(':'))
            return std::nullopt;
        rest.remove_prefix(1);
        skipWhitespace(rest);
        if (pieces.keys.size() == 1)
            pieces.colon = std::string_view(key.data() + key.size(), std::size_t(rest.data() - key.data() - key.size()));
        const char* valueStart = rest.data();
        JSONScalarView value;
        if (!JSONScalarParser::read(rest, pool, failure, value))
            return std::nullopt;
        const std::string_view read(valueStart, std::size_t(rest.data() - valueStart));
        valueEnd = valueStart + read.size() - trailingSpaceLength(read);
        if (!rest.starts_with(','))
            break;
        rest.remove_prefix(1);
        skipWhitespace(rest);
    }
    if (valueEnd)
        pieces.close = std::string_view(valueEnd, std::size_t(object.data() + object.size() - valueEnd));
    return pieces;
}

// How the file lays out an object: taken from its first object with members (two, where one has
// them, for the text between members).
struct ObjectLayout {
    std::string open, colon, separator, close;
};

std::optional<ObjectLayout> layoutOf(const ArrayPieces& array)
{
    std::optional<ObjectPieces> single;
    for (std::string_view object : array.objects) {
        std::optional<ObjectPieces> pieces = objectPieces(object);
        if (!pieces || pieces->keys.empty())
            continue;
        if (pieces->keys.size() >= 2)
            return ObjectLayout{std::string(pieces->open), std::string(pieces->colon), std::string(pieces->separator),
                                std::string(pieces->close)};
        if (!single)
            single = pieces;
    }
    if (!single)
        return std::nullopt;
    // Members stand as the first one does after the brace.
    return ObjectLayout{std::string(single->open), std::string(single->colon), "," + std::string(single->open.substr(1)),
                        std::string(single->close)};
}

// Whether the object reads back into the row's cells: a member under each column's key that
// holds a non-empty cell, of the cell's kind and value, and no other member.
template <class Cell> bool objectHoldsRow(std::string_view text, const std::vector<std::string>& keys, Cell&& cellAt)
{
    JSONObject object;
    try {
        object = JSONFlatObjectParser::parse(text);
    } catch (const JSONParseError&) {
        return false;
    }
    std::size_t members = 0;
    for (std::size_t c = 0; c < keys.size(); ++c) {
        const std::optional<JSONScalarView> cell = scalarOf(cellAt(Index(c + 1)));
        const JSONScalar* member = object.find(keys[c]);
        if (!cell || !member) {
            if (cell || member)
                return false;
            continue;
        }
        ++members;
        if (!(ownedCopy(*cell) == *member))
            return false;
    }
    return members == object.size();
}

} // namespace

bool writeTableTextKeepingSource(const Table& table, TextOutput& out)
{
    const RowOrigins& origins = table.rowOrigins();
    const SourceSpan& span = origins.span();
    if (!origins.hasSource() || span.format != SourceFormat::json)
        return false;
    std::optional<SourceBytes::View> read = span.bytes->read();
    const auto view = read ? std::make_shared<const SourceBytes::View>(std::move(*read)) : nullptr;
    const std::optional<std::string_view> bytes = view ? view->of(span) : std::nullopt;
    if (!bytes)
        return false;
    const std::optional<ArrayPieces> array =
        arrayPieces(utf8TextView(*bytes).text);
    // An array left without objects is written as the writers write it.
    if (!array || array->objects.size() != span.records || array->objects.empty() || table.tableSize().rows.value == 0)
        return false;
    const std::optional<ObjectLayout> layout = layoutOf(*array);
    if (!layout)
        return false;
    const std::string defaultSeparator =
        array->separators.empty() ? "," + std::string(array->prefix.substr(std::min<std::size_t>(1, array->prefix.size())))
                                  : std::string(array->separators.front());

    const std::vector<std::string> keys = columnKeys(table);
    std::vector<std::string> printedKeys;
    std::map<std::string, std::size_t, std::less<>> columnOfPrintedKey;
    for (std::size_t c = 0; c < keys.size(); ++c) {
        JSONStringParser::printLiteral(keys[c], printedKeys.emplace_back());
        columnOfPrintedKey.emplace(printedKeys.back(), c);
    }

    // The object a row is written as, while it reads as the row; `cell` gives the row's cells.
    const auto keptObject = [&](Index row, auto&& cell) -> std::optional<std::size_t> {
        const std::optional<RowOrigins::Origin> origin = origins.origin(row);
        if (!origin || origin->record >= array->objects.size()
            || ((origin->edited || origins.headingsChanged()) && !objectHoldsRow(array->objects[origin->record], keys, cell)))
            return std::nullopt;
        return std::size_t(origin->record);
    };
    // What follows an object when another does: what followed it in the file, else what stands
    // between the file's first two.
    const auto separatorAfter = [&](std::optional<std::size_t> object) -> std::string_view {
        return object && *object + 1 < array->objects.size() ? array->separators[*object] : std::string_view(defaultSeparator);
    };

    // A save notes where the bytes it copies land, so that they can be read from the new file.
    SourceCopies* copies = SourceCopies::current();
    if (copies)
        copies->read(span.bytes, view);
    const auto append = [&](std::string_view piece) { copies ? copies->append(out, piece) : void(out.text += piece); };
    append(array->prefix);
    // Each row is the separator after the object before (none for the first) and its own object;
    // blocks of rows on several threads.
    std::vector<SourceCopies::Stretch> stretches(copies ? ParallelRowText::blockCount(table.tableSize().rows.value) : 0);
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        SourceCopies::Stretch* stretch = copies ? &stretches[ParallelRowText::blockOf(first)] : nullptr;
        if (stretch)
            *stretch = SourceCopies::Stretch(view->bytes(), text);
        const auto put = [&](std::string_view piece) { stretch ? stretch->append(text, piece) : void(text += piece); };
        std::optional<std::size_t> before;
        if (first > 1)
            before = keptObject(Index(first - 1), [&](Index column) {
                return table.storedCell(column, Index(first - 1)).value_or(CellRef());
            });
        std::vector<bool> written(keys.size()), inRecord(keys.size());
        std::vector<std::size_t> recordColumns;
        TableRowReader rows(table, Index(first), Index(last));
        while (rows.next()) {
            if (rows.row().value > 1)
                put(separatorAfter(before));
            const auto cell = [&](Index column) { return rows.cell(column); };
            before = keptObject(rows.row(), cell);
            if (before) {
                put(array->objects[*before]);
                continue;
            }
            // The members: the keys of the object the row was read from in its order, the others among them.
            const std::optional<RowOrigins::Origin> origin = origins.origin(rows.row());
            const bool hasRecord = origin && origin->record < array->objects.size();
            std::fill(written.begin(), written.end(), false);
            bool firstMember = true;
            const auto writeMember = [&](std::size_t c) {
                const std::optional<JSONScalarView> value = scalarOf(rows.cell(Index(c + 1)));
                written[c] = true;
                if (!value)
                    return;
                text += firstMember ? layout->open : layout->separator;
                firstMember = false;
                text += printedKeys[c];
                text += layout->colon;
                JSONScalarParser::print(*value, text);
            };
            // A key the object did not have goes before the first of its keys that stands in a
            // later column, so an object in column order stays in it.
            std::size_t nextNew = 0;
            const auto writeNewBefore = [&](std::size_t column) {
                for (; nextNew < column; ++nextNew)
                    if (!written[nextNew] && !inRecord[nextNew])
                        writeMember(nextNew);
            };
            std::fill(inRecord.begin(), inRecord.end(), false);
            recordColumns.clear();
            if (hasRecord) {
                if (const std::optional<ObjectPieces> pieces = objectPieces(array->objects[origin->record])) {
                    for (std::string_view key : pieces->keys) {
                        const auto column = columnOfPrintedKey.find(key);
                        if (column != columnOfPrintedKey.end() && !inRecord[column->second]) {
                            inRecord[column->second] = true;
                            recordColumns.push_back(column->second);
                        }
                    }
                }
            }
            for (std::size_t column : recordColumns) {
                writeNewBefore(column);
                writeMember(column);
            }
            for (std::size_t c = 0; c < keys.size(); ++c)
                if (!written[c])
                    writeMember(c);
            // An object without members is its braces around what stands before the closing one.
            if (firstMember)
                text += '{';
            text += layout->close;
        }
        if (stretch)
            stretch->end(text);
    };
    const std::uint64_t rowsAt = out.position();
    ParallelRowText::write(table.tableSize().rows.value, renderRows, out);
    if (copies)
        copies->place(span.bytes, rowsAt, stretches);
    append(array->suffix);
    out.finish();
    return true;
}

} // namespace json
