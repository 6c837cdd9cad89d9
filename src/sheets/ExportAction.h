#pragma once

// What an option sheet's confirming button does with the choice: put the table on the
// clipboard, or write it to a file. Only the button's title depends on it.
enum class ExportAction { copy, saveFile };
