#include "mainwindow/main.h"

// Neutral stand-ins for the operations that menu and tool-bar commands call and that
// belong to canvas editing, the generators, the libraries, the project dialogs and
// the cloud client, none of which exist yet. Each does nothing; none reports
// success. Plain definitions: the real routine replaces its stand-in by deleting it
// here, so the linker never has two to choose from.

// Cloud client (TFormCloudSync.redownloadProject, TFormCloudSync.manualUnlock).
void TFormMain::redownloadProject() {}
void TFormMain::manualUnlock() {}
