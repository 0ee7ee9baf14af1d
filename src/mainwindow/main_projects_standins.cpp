#include "mainwindow/main.h"

// Neutral stand-ins for the command-availability services that project open and
// close call. They are weak: the real routine, wherever it is defined, replaces its
// stand-in, which is then to be deleted here.

#define TARVIK_STANDIN __attribute__((weak))

TARVIK_STANDIN void TFormMain::enableProjectCommands() {}
TARVIK_STANDIN void TFormMain::disableProjectCommands() {}
