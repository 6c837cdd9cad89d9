// What the file watcher signals: one "may have changed" after a burst of writes has gone quiet,
// on a file replaced by another too, and nothing once it watches nothing.

#include "DocumentFilesTestSupport.h"

#include "documentfiles/DocumentFileWatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr int waitLimitMilliseconds = 10'000;

// Long enough for the watcher's quiet time to pass after the last change.
void waitPastQuietTime() { QTest::qWait(2 * DocumentFileWatcher::quietMilliseconds); }

using FileWatcherSignals = DocumentFilesTest;

TEST_F(FileWatcherSignals, ABurstOfWritesIsOneSignalOnceQuiet)
{
    const fs::path path = file("t.csv", "a\n1\n");
    DocumentFileWatcher watcher;
    QSignalSpy changed(&watcher, &DocumentFileWatcher::mayHaveChanged);
    watcher.watch(path);
    for (const char* contents : {"a\n2\n", "a\n3\n", "a\n4\n"})
        writeBytes(path, contents);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, waitLimitMilliseconds));
    waitPastQuietTime();
    EXPECT_EQ(changed.count(), 1);

    // Replaced by another file, as editors and atomic saves do: still heard.
    writeBytes(folder() / "t.csv.new", "a\n5\n");
    fs::rename(folder() / "t.csv.new", path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, waitLimitMilliseconds));
}

TEST_F(FileWatcherSignals, WatchingNothingSignalsNothing)
{
    const fs::path path = file("t.csv", "a\n1\n");
    DocumentFileWatcher watcher;
    QSignalSpy changed(&watcher, &DocumentFileWatcher::mayHaveChanged);
    watcher.watch(path);
    watcher.watch(std::nullopt);
    writeBytes(path, "a\n2\n");
    waitPastQuietTime();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FileWatcherSignals, WatchesEveryFileGiven)
{
    const fs::path first = file("first.csv", "a\n1\n");
    fs::create_directory(folder() / "sub");
    const fs::path second = file("sub/second.csv", "a\n1\n");
    DocumentFileWatcher watcher;
    QSignalSpy changed(&watcher, &DocumentFileWatcher::mayHaveChanged);
    watcher.watch(std::vector<fs::path>{first, second});
    writeBytes(second, "a\n2\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, waitLimitMilliseconds));
    writeBytes(first, "a\n2\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, waitLimitMilliseconds));
    // Each signal names the file that changed.
    EXPECT_EQ(changed.at(0).at(0).toString().toStdString(), second.string());
    EXPECT_EQ(changed.at(1).at(0).toString().toStdString(), first.string());
}

// The program's own writes, in place or replacing the file, are no change; one made by another
// program after them is.
TEST_F(FileWatcherSignals, WritesOfTheProgramsOwnAreNotSignalled)
{
    const fs::path path = file("t.csv", "a\n1\n");
    DocumentFileWatcher watcher;
    QSignalSpy changed(&watcher, &DocumentFileWatcher::mayHaveChanged);
    watcher.watch(path);
    {
        DocumentFileWatcher::OwnWrite own(&watcher, path);
        writeBytes(path, "a\n2\n");
        writeBytes(folder() / "t.csv.new", "a\n3\n");
        fs::rename(folder() / "t.csv.new", path);
    }
    waitPastQuietTime();
    EXPECT_EQ(changed.count(), 0);
    writeBytes(path, "a\n4\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, waitLimitMilliseconds)) << "watched anew after it";
}

} // namespace
