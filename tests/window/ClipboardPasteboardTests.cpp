#include "window/ClipboardPasteboard.h"

#include "formats/PasteboardAccess.h"
#include "utilities/HugePages.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

const std::string& plain() { return PasteboardAccess::plainTextType(); }
const std::string& tabular() { return PasteboardAccess::tabularTextType(); }

QByteArray clipboardBytes(const char* mime) { return QGuiApplication::clipboard()->mimeData()->data(mime); }

TEST(ClipboardPasteboard, OneTextUnderBothTypesIsHeldOnce)
{
    ClipboardPasteboard pasteboard;
    pasteboard.clearContents();
    pasteboard.setText(PasteboardText("a\tb\n\xE2\x82\xAC"), {tabular(), plain()});
    EXPECT_EQ(pasteboard.string(0, tabular()), "a\tb\n\xE2\x82\xAC");
    EXPECT_EQ(pasteboard.string(0, plain()), "a\tb\n\xE2\x82\xAC");
    EXPECT_EQ(clipboardBytes("text/plain").constData(), clipboardBytes("text/tab-separated-values").constData());
}

TEST(ClipboardPasteboard, AddsToItsOwnItemUntilClearedOrReplaced)
{
    ClipboardPasteboard pasteboard;
    pasteboard.clearContents();
    pasteboard.setString("x\ty", tabular());
    pasteboard.setString("x y", plain());
    EXPECT_EQ(pasteboard.string(0, tabular()), "x\ty");
    EXPECT_EQ(pasteboard.string(0, plain()), "x y");

    QGuiApplication::clipboard()->setText("someone else's");
    pasteboard.setString("mine", plain());
    EXPECT_EQ(pasteboard.string(0, tabular()), std::nullopt);
    EXPECT_EQ(pasteboard.string(0, plain()), "mine");

    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.itemCount(), 0u);
}

// A copy clears the pasteboard and then writes: the desktop sees one change, from the old text
// straight to the new one, never an empty clipboard in between.
TEST(ClipboardPasteboard, ACopyReplacesTheClipboardInOneChange)
{
    QGuiApplication::clipboard()->setText("before");
    ClipboardPasteboard pasteboard;
    std::vector<QString> seen;
    const QMetaObject::Connection watch = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                                           [&seen] { seen.push_back(QGuiApplication::clipboard()->text()); });
    pasteboard.clearContents();
    pasteboard.setText(PasteboardText("after"), {plain()});
    QCoreApplication::processEvents();
    QObject::disconnect(watch);
    EXPECT_EQ(seen, std::vector<QString>{"after"});
    EXPECT_EQ(pasteboard.string(0, plain()), "after");
}

// A clear that no write follows reads as empty at once and empties the clipboard itself once
// the event loop turns.
TEST(ClipboardPasteboard, AClearAloneEmptiesTheClipboard)
{
    ClipboardPasteboard pasteboard;
    pasteboard.clearContents();
    pasteboard.setText(PasteboardText("kept until cleared"), {plain(), tabular()});
    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.itemCount(), 0u);
    EXPECT_EQ(pasteboard.string(0, plain()), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(ClipboardPasteboard().itemCount(), 0u);
}

// The clipboard owns its bytes: a copy outlives the window's pasteboard, a large one included.
TEST(ClipboardPasteboard, TheClipboardKeepsTheTextAfterThePasteboardIsGone)
{
    std::string large(hugePageAdviceMinimum + 12345, 'x');
    large.back() = 'z';
    {
        ClipboardPasteboard pasteboard;
        pasteboard.clearContents();
        pasteboard.setText(PasteboardText(large), {tabular(), plain()});
    }
    const QByteArray held = clipboardBytes("text/tab-separated-values");
    EXPECT_EQ(std::string(held.constData(), std::size_t(held.size())), large);
    EXPECT_EQ(ClipboardPasteboard().string(0, plain()), large);
}

} // namespace
