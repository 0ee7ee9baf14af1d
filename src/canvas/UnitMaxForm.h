#pragma once
#include <QWidget>

class QAction;
class QMenu;

// Full-screen view; created once at start-up, reached through FormMaxForm. No command
// opens it; when shown, its close command puts the page form back into the page area.
class TFormMaxForm : public QWidget {
    Q_OBJECT
public:
    explicit TFormMaxForm(QWidget* parent = nullptr);

    QWidget* PanelMax = nullptr;
    QMenu* PopupMenuClose = nullptr;
    QAction* N1 = nullptr; // "退出全屏(ESC)"
    void N1Click() { exitFullScreen(); }
    void exitFullScreen();
};

extern TFormMaxForm* FormMaxForm;
