#include "mainwindow/main.h"

// Services of the project, tab and canvas concerns that start-up and shutdown call;
// neutral until those concerns exist.
void TFormMain::closeProject() {}
void TFormMain::updatePageScrollBars() {}
void TFormMain::selectComponent(QWidget* /*component*/) {}
void TFormMain::saveAll() {}
