#pragma once
#include "platform/xml.h"
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The open project: its folder, framework and project file ("main.xml"), its pages
// by id, its page tree and its cloud identity. The main window is the one
// implementation; other folders reach it through `OpenProject`.
class TOpenProject {
public:
    QString projectDir; // open project's folder, trailing "\"
    QString projectFrame = QStringLiteral("html5"); // "html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"
    platform::XmlDocument XMLDocument;         // the open project's "main.xml"
    platform::XmlDocument XMLDocumentProperty; // the framework's components.xml
    bool projectOpen = false;
    QString cloudProjectId;
    QString projectFileName; // "main.xml"
    QString projectName;
    QString frameVersion;
    QString projectOwner;
    QString defaultFontSize = QStringLiteral("12");
    QString configCssName, productCssName, indexFileName;
    QString openProjectMode;          // "projectMnager" when the open-project dialog is the project manager
    bool projectCreated = false;      // set by the new-project dialog
    bool localProjectCreated = false; // set by the import and project save-as dialogs
    QString pageFilePrefix;           // page files are pageFilePrefix + id + ".xml"
    QString newPageMode;              // "self", "insert", "child"
    bool pageCreated = false;

    // True when projectFrame equals one of the comma-separated, trimmed entries exactly.
    virtual bool isJsFrame(const QString& list) const = 0;
    virtual void loadProject(const QString& folder, const QString& file) = 0;
    virtual void closeProject() = 0;
    virtual void freeOpenProject() = 0;
    virtual void newProject() = 0;
    virtual void saveProjectFile() = 0; // writes main.xml and reads it back
    virtual void createPage(const QString& mode, const QString& templateFile, const QString& heightText,
                            int width) = 0;
    virtual int openAddChildPagePanelLink() = 0;
    virtual void writeAllPages(const QString& mode) = 0;

    // Pages by id.
    virtual QString getPageNameById(int id) = 0;
    virtual QString getPageHtmlId(int pageId, const QString& name) = 0;
    virtual QString getPageHtmlName(const QString& pageId) = 0;
    // The first treeView entry with this id, or a null node.
    virtual platform::XmlNode pageEntry(int id) = 0;
    // The entry's page file name when it is safe to use in a path; empty (and logged) otherwise.
    virtual QString pageFileOf(int id) = 0;
    // The open tab's document, or one read from the page's file; null for an unknown id.
    virtual platform::XmlDocument* getPageDocument(int id) = 0;
    virtual void copyPageXml(const QString& sourceFile, const QString& targetFile, const QString& mode,
                             const QString& referenceMode, const QString& commentMode, const QString& pageBase) = 0;
    // copyPageXml into a scratch file that a crash may lose, for copies that are
    // changed again before they land; the file keeps the target's name.
    virtual void copyPageXmlToScratch(const QString& sourceFile, const QString& scratchFile,
                                      const QString& pageBase) = 0;

    // The page tree.
    virtual void initTree() = 0;
    virtual void initTreeExpand() = 0;
    // The page tree as the window shows it, for dialogs that offer a copy of it.
    virtual const QTreeWidget* pageTree() const = 0;
    // Adds built page nodes, with their children, at the top of the page tree.
    virtual void addPageTreeNodes(const QList<QTreeWidgetItem*>& tops) = 0;
    // A page tree node and the page id it carries.
    static QTreeWidgetItem* newPageNode(const QString& caption, int id);
    static int pageIdOf(const QTreeWidgetItem* node);

    // The framework's component styles.
    virtual QString getStyleValue(const QString& className, const QString& styleName, const QString& key) const = 0;
    virtual QString getFontSize(const QString& value, const QString& className, const QString& styleName) const = 0;

protected:
    ~TOpenProject() = default;
};

extern TOpenProject* OpenProject;
