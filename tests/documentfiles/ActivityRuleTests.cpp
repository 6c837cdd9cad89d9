#include "documentfiles/TableDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Activity = TableDocument::Activity;
using Operation = TableDocument::Operation;
using enum TableDocument::Treatment;

constexpr std::array activities = {Activity::reading, Activity::catchingUp, Activity::writing,
                                   Activity::comparing, Activity::asking,  Activity::askingToClose,
                                   Activity::closing, Activity::choosingOptions};

struct Row {
    Operation operation;
    const char* name;
    std::array<TableDocument::Treatment, activities.size()> treatments;
};

// The rule of the document's header, row by row, in the order of its activities.
const Row rule[] = {
    {Operation::command, "command", {refused, refused, refused, interrupts, refused, refused, refused, runs}},
    {Operation::autosave, "autosave", {dropped, dropped, waits, interrupts, waits, waits, waits, runs}},
    {Operation::close, "close", {interrupts, interrupts, waits, interrupts, waits, dropped, runs, waits}},
    {Operation::fileCheck, "fileCheck", {waits, waits, waits, dropped, waits, waits, waits, runs}},
    {Operation::alert, "alert", {waits, waits, waits, interrupts, waits, waits, waits, runs}},
    {Operation::confirmedExport, "confirmedExport", {waits, waits, waits, interrupts, waits, waits, waits, runs}},
    {Operation::selection, "selection", {waits, runs, runs, runs, runs, runs, runs, runs}},
};

TEST(ActivityRule, EveryOperationAgainstEveryActivity)
{
    for (const Row& row : rule) {
        EXPECT_EQ(TableDocument::treatment(row.operation, Activity::idle), runs) << row.name << " while idle";
        for (std::size_t column = 0; column < activities.size(); ++column)
            EXPECT_EQ(TableDocument::treatment(row.operation, activities[column]), row.treatments[column])
                << row.name << " during activity " << column;
    }
}

} // namespace
