#pragma once
#include <QMainWindow>
#include <QString>

class QLabel;

// The designer's main window: application shell, projects, pages, page documents
// and the component registry. Its concerns live in main_<concern>.cpp; each block
// below belongs to one of them.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- program folder and error log (main.cpp, main_errorlog.cpp) ----
    QString appPath; // folder of the executable, with a trailing "\"
    void errorLog(const QString& text);

    // ---- open project's framework (main.cpp) ----
    QString projectFrame = QStringLiteral("html5"); // "html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"
    // True when projectFrame equals one of the comma-separated, trimmed entries exactly.
    bool isJsFrame(const QString& list) const;
    // Hidden auto-sized label in the window's font, for text measuring.
    QLabel* LabelGetSizeWidth = nullptr;

    // ---- start-up, settings, shutdown (main_startup.cpp, main_settings.cpp) ----

    // ---- panes and component list (main_panes.cpp) ----

    // ---- page document queries and reload (main_pagedoc.cpp) ----

    // ---- component registry and kind names (main_registry.cpp) ----

    // ---- item trees (main_itemtrees.cpp) ----

    // ---- projects, page tree and page commands (main_projects.cpp, main_pagetree.cpp, main_pages.cpp) ----

    // ---- page tabs, saving and undo, canvas (main_tabs.cpp, main_save.cpp, main_canvas.cpp) ----
};

extern TFormMain* FormMain;
