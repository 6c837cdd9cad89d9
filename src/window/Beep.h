#pragma once

#include <functional>

// Tells the user that a key or a command was refused. Every refusal of the window goes through
// here, so that tests can count them (the desktop's own beep is silent under Xvfb).
void beep();

// Replaces what beep() does (tests count beeps with it); an empty
// function restores the desktop's beep.
void setBeepHandler(std::function<void()> handler);
