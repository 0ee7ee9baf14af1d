/*
 * Ties the main window to the globals other code reaches it through: assigning FormMain retargets
 * all five face pointers, and a dying window clears them if it is still the one in use.
 */
#include "mainwindow/main.h"
#include "mainwindow/main_mouse.h"
#include "utilities/UnitFunction.h"
#include <QLabel>

TFormMainPointer FormMain;
TProgram* Program = nullptr;
TOpenProject* OpenProject = nullptr;
TOpenPage* OpenPage = nullptr;
TSelection* Selection = nullptr;
TPalette* Palette = nullptr;

// Each assignment converts to a different base class, so the addresses may differ; nullptr stays
// null and clears them all.
TFormMainPointer& TFormMainPointer::operator=(TFormMain* window)
{
    m_window = window;
    Program = window;
    OpenProject = window;
    OpenPage = window;
    Selection = window;
    Palette = window;
    return *this;
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    LabelGetSizeWidth = new QLabel(this);
    LabelGetSizeWidth->setObjectName(QStringLiteral("LabelGetSizeWidth"));
    LabelGetSizeWidth->setVisible(false);
    canvasedit::installMouseRouting(this);
}

bool TFormMain::isJsFrame(const QString& list) const
{
    const int count = TFormFunction::fieldCount(list, QLatin1Char(','));
    // Fields count from 1 and must match whole: with projectFrame "b", the list "a,b" succeeds at
    // i = 2.
    for (int i = 1; i <= count; ++i)
        if (TFormFunction::nthField(list, QLatin1Char(','), i) == projectFrame)
            return true;
    return false;
}

TFormMain::~TFormMain()
{
    // The canvas's application-wide filter would otherwise still see the events the
    // child widgets send while QWidget's destructor frees them, with this window
    // already half gone.
    delete canvasMouse;
    canvasMouse = nullptr;
    // Another window may have been assigned since; its globals must survive this one's end.
    if (FormMain == this)
        FormMain = nullptr;
}
