#include "DocumentsTestSupport.h"
#include "TableBuilders.h"

#include <gtest/gtest.h>

namespace {

// An HTML page opened from disk is read in the charset it declares: the declaration names the
// encoding its bytes are written in, so "Café" never turns into "CafÃ©".
TEST(HTMLPageEncoding, ThePageNamesTheEncodingOfItsBytes)
{
    const DocumentState state(Document::singleTable(EditableTable(tableOf({{"Caf\u00E9"}}, {"Name"}))));
    const struct {
        TextEncoding encoding;
        std::string declaration;
        std::string cafe;
    } cases[] = {
        {TextEncoding::utf8, "<html>\n<meta charset=\"utf-8\">\n<table", "Caf\xC3\xA9"},
        {TextEncoding::windows1252, "<html>\n<meta charset=\"windows-1252\">\n<table", "Caf\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(textEncodingName(c.encoding));
        const std::string bytes = DocumentExporter(testSettings()).data(DocumentType::html, state, {c.encoding, ',', {}}, std::nullopt);
        EXPECT_NE(bytes.find(c.declaration), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("<td>" + c.cafe + "</td>"), std::string::npos) << bytes;
    }
}

} // namespace
