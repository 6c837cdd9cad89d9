#pragma once

// Test programs switch the application into test mode before they build any of its services.
// In test mode no modal alert is shown: the services record alerts instead, and running a
// modal alert anyway stops the program.
void enterTestMode();
bool inTestMode();
