/*
 * Builds a frameless, maximised window around PanelMax with a one-entry close menu. Leaving it
 * hands the current page form back to the page area, closes the window and returns the focus
 * there.
 */
#include "canvas/UnitMaxForm.h"
#include "faces/openpage.h"
#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

TFormMaxForm* FormMaxForm = nullptr;

TFormMaxForm::TFormMaxForm(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormMaxForm"));
    setWindowTitle(QStringLiteral("FormMaxForm"));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PanelMax = new QWidget(this);
    PanelMax->setObjectName(QStringLiteral("PanelMax"));
    layout->addWidget(PanelMax);
    PopupMenuClose = new QMenu(this);
    PopupMenuClose->setObjectName(QStringLiteral("PopupMenuClose"));
    N1 = PopupMenuClose->addAction(QStringLiteral("退出全屏(ESC)"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
}

void TFormMaxForm::exitFullScreen()
{
    if (OpenPage && OpenPage->currentPageForm && OpenPage->pageArea()) {
        OpenPage->currentPageForm->setParent(OpenPage->pageArea());
        // Qt hides a widget when its parent changes, so the page form has to be shown again.
        OpenPage->currentPageForm->show();
    }
    close();
    // The focus is set after close(), once this window no longer holds it.
    if (OpenPage && OpenPage->pageArea())
        OpenPage->pageArea()->setFocus();
}
