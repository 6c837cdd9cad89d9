#pragma once

// Registers the pages bundled with the shell (":/coravelle/..."). A static library's resources
// are registered only when asked; asking again does nothing.
void initShellResources();
