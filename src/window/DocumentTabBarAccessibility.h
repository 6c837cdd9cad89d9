#pragma once

class DocumentTabBar;

// What assistive tools are told of the tab strip: a page tab list whose children are its tabs,
// named by their titles, then its own widgets (the arrows, an open rename editor). A tab's
// interface is made the first time a tool asks for it, so a strip of many tabs costs nothing
// until then.

// Lets Qt find the strip's interface; any number of calls install it once.
void installTabBarAccessibility();
// Tells a listening tool that the tab at `index` is now the selected one.
void tellAssistiveToolsOfSelection(DocumentTabBar& bar, int index);
