#pragma once

#include "shell/DocumentWindows.h"

#include <functional>

class QWidget;

struct LaunchOptions {
    // Called once the first window has been painted; the start-up benchmark quits there.
    std::function<void(QWidget& window)> afterFirstPaint;
    // The program's documents.
    MakesDocuments makeDocuments;
};

// The program: reads the command line, starts the application and runs it until it quits.
// Returns the process's exit status.
int runApplication(int argc, char** argv, const LaunchOptions& options = {});
