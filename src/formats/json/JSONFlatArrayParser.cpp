#include "formats/json/JSONFlatArrayParser.h"

#include "formats/json/JSONArrayReader.h"

namespace json {

JSONArrayWriter::JSONArrayWriter(PrinterOptions options, std::string& out)
    : options_(std::move(options)), pretty_(options_.isPrettyPrinted()), out_(out)
{
    if (pretty_) {
        objectPrinter_.printOptions = options_.indented();
        out_ += options_.indentation;
        out_ += "[\n";
    } else {
        out_ += '[';
    }
}

JSONArrayWriter::JSONArrayWriter(PrinterOptions options, std::string& out, bool elementsBefore)
    : options_(std::move(options)), pretty_(options_.isPrettyPrinted()), out_(out), first_(!elementsBefore)
{
    if (pretty_)
        objectPrinter_.printOptions = options_.indented();
}

void JSONArrayWriter::write(std::span<const JSONMemberView> members)
{
    separate();
    objectPrinter_.print(members, out_);
}

void JSONArrayWriter::writeWithPrintedKeys(std::span<const JSONMemberView> members)
{
    separate();
    objectPrinter_.printWithPrintedKeys(members, out_);
}

void JSONArrayWriter::write(const JSONObject& object)
{
    separate();
    objectPrinter_.print(object, out_);
}

void JSONArrayWriter::finish()
{
    if (pretty_) {
        out_ += '\n';
        out_ += options_.indentation;
    }
    out_ += ']';
}

void JSONArrayWriter::separate()
{
    if (!first_) {
        out_ += ',';
        if (pretty_) {
            out_ += '\n';
            out_ += options_.indentation;
        }
    }
    first_ = false;
}

std::vector<JSONObject> JSONFlatArrayParser::parse(std::string_view& input)
{
    JSONArrayReader reader(input);
    std::vector<JSONObject> objects;
    while (const JSONObjectView* object = reader.next())
        objects.push_back(object->toObject());
    input.remove_prefix(reader.endOffset());
    return objects;
}

void JSONFlatArrayParser::print(std::span<const JSONObject> objects, std::string& out) const
{
    JSONArrayWriter writer(printOptions, out);
    for (const JSONObject& object : objects)
        writer.write(object);
    writer.finish();
}

} // namespace json
