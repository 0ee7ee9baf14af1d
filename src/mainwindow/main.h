#pragma once
#include "platform/controls.h"
#include "platform/xml.h"
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QLabel;
class QAction;
class QLineEdit;
class QListWidget;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TStringList;

// The designer's main window: application shell, projects, pages, page documents
// and the component registry. Its concerns live in main_<concern>.cpp; each block
// below belongs to one of them.
class TFormMain : public QMainWindow, public platform::Owner {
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

    // ---- start-up, settings, shutdown (main_startup.cpp, main_settings.cpp, main_login.cpp, main_canvasscroll.cpp) ----
    QString version = QStringLiteral("4.2.1.3");
    QString offline = QStringLiteral("1");   // "0" while logged in
    QString activated = QStringLiteral("0"); // "1" once the first activation ran
    int keptVersions = 3;
    int canvasSize = 16240; // width and height of every page form
    QString configFile;     // appPath + "Config.ini"
    QString cachePath;      // root of the local project folders, with a trailing backslash
    QString language;
    QString cssMerge;
    QString openProjectSetting; // "0": the next first instance reopens the last cloud project
    QString lastImageFile;
    QString serverUrl;
    QString productName;
    QString productTitle;
    QString idleCaption; // caption while no project is open
    QString newPageText;
    QString pageFilePrefix;
    QString relayoutOnSelect;
    uint32_t defaultLineColor = 0xFFCD9B; // #9BCDFF, red in the lowest byte
    bool projectOpen = false;
    QString cloudProjectId;
    bool treeToggleAllowed = true;
    int currentTab = -1;
    int previousTab = -1;
    QString loginUser, passwordDigest, loginToken, firstStartDate, homeToken, registerMode;
    struct ScreenPreset {
        QString name;
        int width;
        int height;
    };
    QList<ScreenPreset> screenPresets;
    QStringList screenSizes; // "terminal,size type,width,height", one line per ConfSize.xml value
    platform::XmlDocument XMLDocumentInfo;
    platform::XmlDocument XMLDocumentstyle;
    // Per-tab lists, indexed by currentTab, and the tab strip's name lists.
    QStringList tabPageIds, tabCaptions, tabPageFiles, tabDocNames, tabFormNames, tabSelections, tabWritten,
        tabSaved, tabUndoPos, tabSavedSnapshot, tabLabelNames, tabBevelNames, tabCloseImageNames;
    QStringList selectedNames;
    QStringList paletteNormalNames, paletteFrameNames, paletteGroupTypes, paletteCustomNames;
    QTimer* TimerAutoLogin = nullptr;
    QTimer* TimerShowPreview = nullptr;
    QAction* NLogin = nullptr; // "登录", or "注销" + the user while logged in

    void FormCreate();
    void initEnvironment();
    void FormShow();
    void fitWorkArea();
    void FormActivate();
    void FormClose();
    void FormDestroy() {}
    void FormResize();
    // Wheel over the window: true when it scrolled the page canvas.
    bool pageScroll(int delta, const QPoint& globalPos);
    void dropScrollPage(); // at the pointer's position
    void dropScrollPage(const QPoint& globalPointer);
    // New page-form top after one wheel step; new page-form offset after one drag-time step.
    static int wheelScrolledTop(int top, int delta, int visibleHeight, int canvasSize);
    static QPoint dropScrolledOffset(const QPoint& offset, const QRect& pageArea, const QPoint& pointer, int canvasSize);
    void TimerAutoLoginTimer();
    void TimerShowPreviewTimer();
    void syncRegistryPaths();
    void freeOpenProject();
    int showLoginDialog();
    int showRegisterDialog();
    void logout();
    void startCloudSync(const QString& mode);
    // The screen's work area; a test may put its own in place.
    static QRect workArea();
    static void setWorkAreaOverride(std::optional<QRect> area);
    // Services of later parts that start-up and shutdown call; neutral until those exist.
    void closeProject();
    void updatePageScrollBars();
    void selectComponent(QWidget* component);
    void saveAll();

    // ---- panes and component list (main_panes.cpp) ----
    // The window's controls, laid out as the form designer had them.
    void createPanes();
    QWidget* CoolBar = nullptr;
    QWidget* PanelLeft = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* LabelPage = nullptr;
    QToolButton* SpeedButtonShowPageTree = nullptr;
    QTreeWidget* TreeView = nullptr;
    QTreeWidget* TreeViewList = nullptr;
    QWidget* SplitterLeft = nullptr;
    QWidget* Panel = nullptr;
    QWidget* PanelTabControl = nullptr;
    QWidget* PanelTabSheet = nullptr;
    QWidget* PanelTabControlButton = nullptr;
    QToolButton* SpeedButtonPageLeft = nullptr;
    QToolButton* SpeedButtonPageRight = nullptr;
    QWidget* PanelPage = nullptr;
    QWidget* SplitterRight = nullptr;
    QWidget* PanelRight = nullptr;
    QWidget* Panel3 = nullptr;
    QToolButton* SpeedButtonNormal = nullptr;
    QToolButton* SpeedButtonFrame = nullptr;
    QToolButton* SpeedButtonGroup = nullptr;
    QToolButton* SpeedButtonCustom = nullptr;
    QToolButton* SpeedButtonComponentLeftRight = nullptr;
    QListWidget* ListViewComponent = nullptr;
    QWidget* SplitterRight_Middle = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* LabelPropert = nullptr;
    QToolButton* SpeedButtonShowLabel = nullptr;
    QToolButton* SpeedButtonPropertUpDown = nullptr;
    QToolButton* SpeedButtonComponentUpDown = nullptr;
    QWidget* PanelProperty = nullptr;
    QToolButton* BitBtnShowPageTree = nullptr;
    QToolButton* BitBtnComponentLeftRight = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLineEdit* EditPageKeyDown = nullptr; // zero-size, holds the canvas focus
    int leftPaneOpenWidth = 241;
    int rightPaneOpenWidth = 251;
    QString propertyAreaState = QStringLiteral("up");
    QString paletteAreaState = QStringLiteral("down");
    int tabStripEnd = 0; // x where the next tab would start on PanelTabSheet
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;
    void toggleWholePage();
    void togglePageTreePane();
    void toggleRightPane();
    void toggleToolBar();
    void togglePropertyArea();
    void togglePaletteArea();
    void ComponentListShow();
    void pageTreeShow();
    void RefreshComponentList();
    void fillComponentList();
    void addComponentListNodes(const QString& parentName, const QString& parentKind);
    void addComponentListNode(const QString& name, const QString& parentName);
    void selectFromComponentList(QTreeWidgetItem* node);
    void syncComponentListSelection();
    void updateTabScrollButtons();
    void freePageDocument(int tab);
    void purgeOrphanComments();
    void BitBtnShowPageTreeClick() { togglePageTreePane(); }
    void BitBtnComponentLeftRightClick() { toggleRightPane(); }
    QHash<QString, QTreeWidgetItem*> componentListNodes; // name -> its node while the list is built

    // ---- page document queries and reload (main_pagedoc.cpp) ----
    // The current tab's page document (owned by its tab); null while no tab is open.
    platform::XmlDocument* XMLDocumentPage = nullptr;
    platform::XmlDocument XMLDocumentTemp; // scratch: other pages' files, repair
    platform::XmlDocument XMLDocument;     // the open project's "main.xml"
    QString projectDir;                    // open project's folder, trailing "\"
    platform::TForm* currentPageForm = nullptr;
    // XMLDocumentPage, or EAccessError when no page is open.
    platform::XmlDocument& pageDocument();
    QString getHtmlId(const QString& name);
    QString getNameByHtmlId(const QString& htmlId);
    QString getComponentValue(const QString& name, const QString& element);
    int componentIndex(const QString& name);
    int selectedComponentIndex();
    QString getPageHtmlId(int pageId, const QString& name);
    QString getPageNameByHtmlId(int pageId, const QString& htmlId);
    QString getPageHtmlName(const QString& pageId);
    QString toParentName(const QString& controlName);
    static QString baseComponentName(const QString& name);
    static bool isInList(const QString& word, const QString& list, QChar separator);
    static bool isInCommaList(const QString& word, const QString& list);
    static bool hasChildNode(const platform::XmlNode& node, const QString& name);
    bool intersectsRect(const QWidget* control, int x1, int y1, int x2, int y2);
    QWidget* getParentControl(const QString& parentName);
    QWidget* getSubPanel(QWidget* frameForm, const QString& parentName);
    // A borderless white page form on PanelPage, canvasSize square, owned by the window.
    platform::TForm* newPageForm(const QString& name);
    void reloadPageForm();
    void reloadPageComponents();
    // Blank page document (main_blankpage.cpp); mode "onlyComponent" leaves out the page elements.
    void writeBlankPage(const QString& path, const QString& heightText, int width, const QString& mode);
    // Services of the canvas Parts that the reload calls; neutral until those exist.
    void loadPageBackground();
    void ensurePageScrollBars();
    void showPropertyPanel(const QString& className = QString());

    // ---- component registry and kind names (main_registry.cpp) ----
    // The first owned component with exactly this name (case-sensitive), or nullptr.
    QWidget* getComponent(const QString& name) const;
    // The main window owns every canvas component, composite part, page form and page
    // document (platform::Owner: creation order, exact names, freed with the window).
    bool isExist(const QString& name) const;
    void freeObject(QObject* object);
    void bringOverlaysToFront();
    bool isSignsComponent(const QString& className) const;
    bool isContainer(const QString& className) const;
    bool isDesignComponent(const QObject* control) const;
    int framesetFrameCount(const QString& className) const;
    QString captionToClassName(const QString& caption) const;
    QString classNameToCaption(const QString& className) const;
    QString classNamePrefix(const QString& className) const;
    QString getParentClassName(const QString& name) const;
    QString getComponentType(const QString& name);
    // Empty (and logged) when there is no tab or every candidate is taken.
    QString newComponentName(const QString& className);
    QString uniqueComponentName(const QString& prefix);
    int strToIntOrMinusOne(const QString& text) const;
    void clearPalette();
    void PopupMenuComponentPopup();
    // Shows the palette popup's items of the palette mode in force.
    void preparePalettePopup();

    // ---- item trees (main_itemtrees.cpp) ----
    // Work lists of tree builds, one row per stored item (the page tree uses them too).
    QStringList treeIds, treeNames, treeParentIds;
    QList<bool> treeRowListed; // per row: already given a line in this build
    // Fills `target` with "level|text" lines from the component's stored items; source
    // "page" reads XMLDocumentPage, any other the loader's frame document.
    void loadTreeItems(const QString& name, TStringList& target, const QString& source);
    void addTreeItems(int parentId, TStringList& target, int level);

    // ---- projects, page tree and page commands (main_projects.cpp, main_pagetree.cpp, main_pages.cpp) ----

    // ---- page tabs, saving and undo, canvas (main_tabs.cpp, main_save.cpp, main_canvas.cpp) ----

    // ---- page checks, order and copy (main2, main_copy, main_centre, main_htmlid, main_pickers) ----
    // Scratch documents of the page copy for the generators.
    platform::XmlDocument XMLDocumentCopySource;
    platform::XmlDocument XMLDocumentCopyTarget;
    QStringList workList; // a component and its descendants, from collectDescendants
    void collectDescendants(const QString& name);
    void copyXmlNode(const platform::XmlNode& source, platform::XmlNode target);
    // Copies the source entries of oldNames into the target under the paired new names;
    // an entry whose new name is empty is left out.
    void copyRenamedComponents(const QStringList& oldNames, const QStringList& newNames);
    static QString pairedValue(const QString& text, const QStringList& first, const QStringList& second);
    static QString pairedKey(const QString& text, const QStringList& first, const QStringList& second);
    static bool isInStrings(const QString& text, const QStringList& list);
    bool copyTargetHasHtmlId(const QString& htmlId) const;
    static bool nameSuffixDiffers(const QString& a, const QString& b);
    void centerPanels();
    bool hasUncentredPanelBefore(const QString& name, const QString& parent);
    void movePanelToFrontOfOrder(const QString& name);
    QString rebaseComponentName(const QString& name);
    QString pickedImage;
    QString pickedColor;
    QString pickImage();
    QString pickColor(const QString& colorText);
    // Least forms of page saving (main2_pagestate.cpp) until the saving and undo
    // routines are built: the flags and the write, no snapshots.
    void markModified();
    void savePage(const QString& mode);
    void resetAndReloadPage();
};

extern TFormMain* FormMain;
