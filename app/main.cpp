#include "documentfiles/DesktopDocuments.h"
#include "shell/Application.h"

int main(int argc, char** argv)
{
    LaunchOptions options;
    options.makeDocuments = makeDesktopDocuments;
    return runApplication(argc, argv, options);
}
