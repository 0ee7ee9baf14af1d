#pragma once
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/palette.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/controls.h"
#include "platform/xml.h"
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QListWidget;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TStringList;
struct ToolPictureReads;
struct ComponentStylesRead;

// The designer's main window: application shell, projects, pages, page documents
// and the component registry. Its concerns live in main_<concern>.cpp; each block
// below belongs to one of them. Other folders see it only through its faces
// (src/faces/): the program, the open project, the open page, the selection and
// the palette.
class TFormMain final : public QMainWindow,
                        public TProgram,
                        public TOpenProject,
                        public TOpenPage,
                        public TSelection,
                        public TPalette {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- program folder and error log (main.cpp, main_errorlog.cpp) ----
    void errorLog(const QString& text) override;

    // ---- open project's framework (main.cpp) ----
    bool isJsFrame(const QString& list) const override;
    // Hidden auto-sized label in the window's font, for text measuring.
    QLabel* LabelGetSizeWidth = nullptr;

    // ---- start-up, settings, shutdown (main_startup.cpp, main_settings.cpp, main_login.cpp, main_canvasscroll.cpp) ----
    QString activated = QStringLiteral("0"); // "1" once the first activation ran
    int canvasSize = 16240; // width and height of every page form
    QString cssMerge;
    QString openProjectSetting; // "0": the next first instance reopens the last cloud project
    QString idleCaption; // caption while no project is open
    QString newPageText;
    bool treeToggleAllowed = true;
    int previousTab = -1;
    platform::XmlDocument XMLDocumentstyle;
    // Per-tab lists, indexed by currentTab, and the tab strip's name lists.
    // (tabPageIds, tabCaptions, tabPageFiles, tabSelections and tabSaved are the open page's)
    QStringList tabDocNames, tabFormNames, tabWritten, tabUndoPos, tabSavedSnapshot, tabLabelNames, tabBevelNames,
        tabCloseImageNames;
    QStringList paletteNormalNames;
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
    void WebBrowserHomeDocumentComplete() override;
    void TimerShowPreviewTimer();
    void syncRegistryPaths() override;
    void freeOpenProject() override;
    int showLoginDialog() override;
    int showRegisterDialog() override;
    void logout();
    void startCloudSync(const QString& mode);
    // Services of other concerns that start-up and shutdown call.
    void closeProject() override;
    void updatePageScrollBars() override;
    void selectComponent(QWidget* component) override;
    void saveAll() override;

    // ---- what the faces offer in place of the window's widgets (main_faces.cpp) ----
    QWidget* mainForm() override { return this; }
    void setCaption(const QString& caption) override;
    void closeWindow() override;
    void setLoginCommandText(const QString& text) override;
    int measureTextWidth(const QString& text) override;
    const QTreeWidget* pageTree() const override;
    void addPageTreeNodes(const QList<QTreeWidgetItem*>& tops) override;
    QWidget* pageArea() const override;
    void focusCanvas() override;
    bool groupPaletteShown() const override;
    bool customPaletteShown() const override;
    void pressPaletteButton(const QString& mode) override;
    QString selectedPaletteCaption() const override;
    QString currentPaletteCaption() const override;
    void setCurrentPaletteCaption(const QString& caption) override;
    QObject* paletteDragSource() const override;
    void startPaletteDrag(const QString& caption) override;
    int paletteListHeight() const override;
    QWidget* previewArea() const override;
    void startPreviewTimer() override;
    void stopPreviewTimer() override;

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
    void setStatusText(int panel, const QString& text) override;
    QString statusText(int panel) const;
    void toggleWholePage();
    void togglePageTreePane();
    void toggleRightPane();
    void toggleToolBar();
    void togglePropertyArea();
    void togglePaletteArea();
    void ComponentListShow();
    void pageTreeShow();
    void RefreshComponentList() override;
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
    platform::XmlDocument XMLDocumentTemp; // scratch: other pages' files, repair
    // XMLDocumentPage, or EAccessError when no page is open.
    platform::XmlDocument& pageDocument() override;
    QString getHtmlId(const QString& name) override;
    QString getNameByHtmlId(const QString& htmlId);
    QString getComponentValue(const QString& name, const QString& element) override;
    int componentIndex(const QString& name);
    int selectedComponentIndex();
    QString getPageHtmlId(int pageId, const QString& name) override;
    QString getPageNameByHtmlId(int pageId, const QString& htmlId);
    QString getPageHtmlName(const QString& pageId) override;
    QString toParentName(const QString& controlName) override;
    static bool hasChildNode(const platform::XmlNode& node, const QString& name);
    bool intersectsRect(const QWidget* control, int x1, int y1, int x2, int y2);
    QWidget* getParentControl(const QString& parentName) override;
    QWidget* getSubPanel(QWidget* frameForm, const QString& parentName) override;
    // A borderless white page form on PanelPage, canvasSize square, owned by the window.
    platform::TForm* newPageForm(const QString& name);
    void reloadPageForm();
    void reloadPageComponents() override;
    // Blank page document (main_blankpage.cpp); mode "onlyComponent" leaves out the page elements.
    void writeBlankPage(const QString& path, const QString& heightText, int width, const QString& mode);
    // Canvas services the reload calls (main_refresh.cpp, main_canvas.cpp, main_selection.cpp).
    void loadPageBackground();
    void ensurePageScrollBars() override;
    void showPropertyPanel(const QString& className = QString()) override;

    // ---- component registry and kind names (main_registry.cpp) ----
    // The first owned component with exactly this name (case-sensitive), or nullptr.
    QWidget* getComponent(const QString& name) const override;
    // The main window owns every canvas component, composite part, page form and page
    // document (platform::Owner: creation order, exact names, freed with the window).
    bool isExist(const QString& name) const override;
    void freeObject(QObject* object) override;
    void bringOverlaysToFront() override;
    bool isSignsComponent(const QString& className) const;
    bool isContainer(const QString& className) const override;
    bool isDesignComponent(const QObject* control) const;
    int framesetFrameCount(const QString& className) const override;
    QString captionToClassName(const QString& caption) const override;
    QString classNameToCaption(const QString& className) const;
    QString classNamePrefix(const QString& className) const;
    QString getParentClassName(const QString& name) const override;
    QString getComponentType(const QString& name) override;
    // Empty (and logged) when there is no tab or every candidate is taken.
    QString newComponentName(const QString& className) override;
    QString uniqueComponentName(const QString& prefix);
    int strToIntOrMinusOne(const QString& text) const override;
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
    void loadTreeItems(const QString& name, TStringList& target, const QString& source) override;
    void addTreeItems(int parentId, TStringList& target, int level);

    // ---- projects, page tree and page commands (main_projects.cpp, main_pagetree.cpp, main_pages.cpp) ----
    // (also main_pageclip.cpp; closeProject is declared with the start-up services above)
    QString generateMode; // "current", "more" or "all": the last generate command
    platform::XmlDocument XMLDocumentProcess; // the project journal "process.xml"
    QString newPageLinkMode;               // "ok": link the new page into the selected frame holder
    QString newPageLinkSlot;               // "1" to "6"
    QStringList deletePageIds;
    int pageClipId = -1;
    QString pageClipMode;   // "cut", "copy", or empty: nothing to paste
    QString pastePageMode;  // "paste", "pasteAsChild", "pasteToHere"
    QString treeDropMode = QStringLiteral("none"); // "none", "up", "down", "child"

    void loadProject(const QString& folder, const QString& file) override;
    int nextPageId(); // 0 when no id can be had
    void createPage(const QString& mode, const QString& templateFile, const QString& heightText, int width) override;
    void addPage(const QString& mode, const QString& file, const QString& templateFile, const QString& heightText,
                 int width, int insertBeforeId);
    static bool isFrameworkName(const QString& text);
    static bool isPageFileName(const QString& text); // "page" + digits + ".xml"
    // The first treeView entry with this id, or a null node.
    platform::XmlNode pageEntry(int id) override;
    // The entry's page file name when it is safe to use in a path; empty (and logged) otherwise.
    QString pageFileOf(int id) override;
    void saveProjectFile() override; // writes main.xml and reads it back
    void addJournalEntry(const QString& section, int id); // "delete" or "new" of process.xml
    void addPageEntry(const QString& mode, const QString& file, const QString& templateFile,
                      const QString& heightText, int width, int insertBeforeId); // addPage's body; raises
    QHash<int, QList<int>> treeChildRows; // page id -> rows of its children, while the tree is built
    // Runs a change of tree and project file; when it fails half-way, the file is read
    // back from disk and the tree rebuilt from it, so the two agree again. Raises.
    void keepProjectInStep(const std::function<void()>& change);
    void copyPageXml(const QString& sourceFile, const QString& targetFile, const QString& mode,
                     const QString& referenceMode, const QString& commentMode, const QString& pageBase) override;
    // copyPageXml into a scratch file that a crash may lose, for copies that are
    // changed again before they land; the file keeps the target's name.
    void copyPageXmlToScratch(const QString& sourceFile, const QString& scratchFile, const QString& pageBase) override;

    void initTree() override;
    void addTreeChildren(int id, QTreeWidgetItem* node);
    void initTreeExpand() override;
    QString getPageNameById(int id) override;
    int selectedPageId();
    QTreeWidgetItem* findPageNode(int id);
    bool pageNodeExists(int id);
    void selectPageNode(int id);
    void TreeViewDblClick();
    // True when the key was a page-tree command.
    bool TreeViewKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void TreeViewMouseDown(Qt::MouseButton button, const QPoint& pos);
    void TreeViewMouseUp(Qt::MouseButton button, const QPoint& pos);
    // End of in-place editing; false keeps the node's old text.
    bool TreeViewEdited(QTreeWidgetItem* node, const QString& text);
    // Drag position in viewport coordinates; sets treeDropMode and answers whether to accept.
    bool TreeViewDragOver(QTreeWidgetItem* target, const QPoint& pos, bool fromTree);
    void TreeViewDragDrop(QTreeWidgetItem* target);
    void TreeViewListChange(QTreeWidgetItem* node);

    void openAddPage();
    void openInsertAddPage();
    void openAddChildPage();
    int openAddChildPagePanelLink() override;
    void editPageName();
    void renamePage(const QString& text);
    QString newPageCaption();
    void editPageNote();
    void deletePage();
    void collectPageDescendants(QTreeWidgetItem* node);
    void clearPageContent();
    void clearPageNote();

    void cutPage();
    void copyPage();
    void pastePage();
    void pastePageAsChild();
    void pastePageToHere();
    void pasteCutPage(int id, int parentId);
    void pasteCopiedPage(int id, int parentId);

    // Command availability, called by project open and close (main_availability.cpp).
    void enableProjectCommands();
    void disableProjectCommands();

    // ---- cross calls: tabs/save/styles ----
    void openPageTab(int id, const QString& file, const QString& caption);
    void closePageTab(int index, const QString& mode) override;
    void openSelectedPage();
    void writeAllPages(const QString& mode) override;
    void newUndoSession();
    void clearUndoSession();
    void loadComponentProperties();
    void loadPaletteLists();
    void applyPageDefaults() override;
    void updatePageMarkers() override;

    // ---- page tabs, saving and undo, canvas (main_tabs.cpp, main_save.cpp, main_canvas.cpp) ----
    // (openPageTab, closePageTab, writeAllPages and the other cross calls are declared above)
    // A tab's page document, owned by the window under its name "XMLDocument" + n.
    class PageDocument : public QObject {
    public:
        using QObject::QObject;
        platform::XmlDocument document;
    };
    platform::XmlDocument* tabDocument(int tab) const; // null for a bad index
    platform::TForm* tabForm(int tab) const;
    QString pageFilePath(int tab) const override; // projectDir + "pages\" + the tab's file; the name must be bare
    QWidget* tabStripBegin = nullptr;
    void addTabButton(int id);
    void switchTab();
    void restoreTabView();
    void closeAllPageTabs();
    void tabLabelClick(QObject* label);
    void tabCloseClick(QObject* image);
    void tabLabelDblClick();
    void scrollTabsLeft();
    void scrollTabsRight();
    // The open tab's document, or one read from the page's file; null for an unknown id.
    platform::XmlDocument* getPageDocument(int id) override;
    QHash<int, PageDocument*> closedPageDocuments; // getPageDocument's documents of pages not open

    // Saving and undo snapshots (main_save.cpp).
    QString undoSession = QStringLiteral("-1");
    void markSaved(int tab);
    void markAllSaved();
    void revertToSaved(int tab);
    void takeUndoSnapshot(int tab) override;
    void deleteTabSnapshots(int tab);
    void clearRedoFolder();
    QString undoFolder() const;                // appPath + "temp\redo\" + undoSession
    QString snapshotPath(int tab, int k) const; // page base + "." + k in the undo folder
    QString savedCopyPath(int tab) const;       // the state of the user's last save
    void keepSavedCopy(int tab);               // copies the page file there; raises
    int newestSnapshot(int tab) const;          // 0 when the tab has none
    std::shared_ptr<void> undoSessionOwner; // this instance's lock on its undo folder

    // Component styles, palette data and screen sizes (main_styles.cpp).
    platform::XmlDocument XMLDocumentGroup;
    platform::XmlDocument XMLDocumentCustom;
    QList<QIcon> ImageListNormal, ImageListFrame, ImageListGroup, ImageListCustom;
    QString paletteMode;  // "normal", "frame", "group" or "custom"
    int groupWinIndex = -1; // palette item the group gallery shows
    void loadScreenSizes();
    void loadComponentStyles();
    // Reads the component styles on a thread of their own while the window is made; the
    // window's creation takes them in place of its own read.
    void readComponentStylesAhead();
    std::shared_ptr<ComponentStylesRead> componentStylesAhead;
    QString getStyleValue(const QString& className, const QString& styleName, const QString& key) const override;
    QString getFontSize(const QString& value, const QString& className, const QString& styleName) const override;
    void loadPaletteIcons();
    void setPaletteMode(const QString& mode);
    void openGroupWin(const QString& mode);

    // Page canvas, screen sizes and page marks (main_canvas.cpp).
    class QComboBox* ComboBoxScreenSize = nullptr;
    QToolButton* SpeedButtonComment = nullptr;
    QToolButton* SpeedButtonNote = nullptr;
    QToolButton* SpeedButtonPageScript = nullptr;
    // Creates the screen-size box and the page-mark buttons when they do not exist yet.
    void ensureCanvasControls();
    enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
    // Scroll-bar position (0..100) that shows the page form's offset in a visible size.
    static int scrollPercent(int offset, int visibleSize, int canvasSize);
    void removePageScrollBars();
    void vScrollBarScroll(TScrollCode code, int& scrollPos);
    void hScrollBarScroll(TScrollCode code, int& scrollPos);
    void updateScreenSizeCombo() override;
    void showPageTerminal() override;
    void ComboBoxScreenSizeChange() { applyScreenSize(); }
    void applyScreenSize();
    QString valueForTerminal(const QString& terminal, const QString& value) override;
    void editPageProperties();
    void resetDragState() override;

    // Canvas-editing services the tabs and saving call (canvas editing and the
    // binding provide them).
    void flushTables() override;
    void flushDataGrids() override;
    void updateEditCommands();
    void updateSaveButtons();
    void clearSelection() override;
    void showMultiSelection() override;
    void touchAllComponents() override;
    void touchChildren(const QString& parentName) override;
    QString backgroundFile;   // the current page's background picture, empty for none
    QString backgroundRepeat; // its repeat mode
    QImage backgroundPicture;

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
    static QString mapParentName(const QString& text, const QStringList& oldNames, const QStringList& newNames);
    // References, comments and scripts of the page copy in XMLDocumentCopyTarget.
    void rewriteCopiedReferences(const QStringList& oldNames, const QStringList& newNames,
                                 const QString& referenceMode, const QString& commentMode, const QString& pageBase);
    // The page copy, left in XMLDocumentCopyTarget. Raises.
    void buildPageCopy(const QString& sourceFile, const QString& targetFile, const QString& mode,
                       const QString& referenceMode, const QString& commentMode, const QString& pageBase);
    static bool nameSuffixDiffers(const QString& a, const QString& b);
    void centerPanels();
    bool hasUncentredPanelBefore(const QString& name, const QString& parent);
    void movePanelToFrontOfOrder(const QString& name);
    QString rebaseComponentName(const QString& name) override;
    QString pickImage() override;
    QString pickColor(const QString& colorText) override;
    // Page saving (main_save.cpp, main_canvas.cpp).
    void markModified() override;
    void savePage(const QString& mode) override;
    void resetAndReloadPage() override;

    // ---- tables and data grids (main_tables.cpp) ----
    // (flushTables is declared with the canvas services)
    void adjustRowCount(const QString& name, int delta) override;
    void adjustColCount(const QString& name, int delta) override;
    // The rubber band a Ctrl-drag starts inside a table cell (dragState.bandActive while it runs).

    // ---- table and data-grid commands (main_tablecmds.cpp) ----
    // Fills the 表格 and 数据表格 submenus of the component menu and the canvas popup.
    void createTableMenus();
    // Row and column commands on the first selected table or list; other classes are left alone.
    void insertRowAbove();
    void insertRowBelow();
    void insertColumnLeft();
    void insertColumnRight();
    void deleteRow();
    void deleteColumn();
    // Row commands of a list, on its current cell.
    void setRowColor();
    void clearRowColor();
    void setRowTitle();
    void clearRowTitle();

    // ---- menus, tool bar and command availability (main_menu.cpp, main_commands.cpp, main_availability.cpp) ----
    // Builds the main menu and the tool bar once; the controls are found by their names.
    void createMainMenu();
    void initLanguageMain();
    // A menu item or tool button by its name; null when it does not exist (yet).
    QAction* menuItem(const QString& name);
    QToolButton* toolButton(const QString& name) const;
    // A picture of the tool bar or a pane's buttons (a "\\" or native path); null when
    // it cannot be read.
    static QPixmap readPicture(const QString& path);
    // Reads the tool bar's pictures on a thread of their own while the panes are made;
    // the tool bar takes them.
    void readToolPicturesAhead();
    std::shared_ptr<ToolPictureReads> toolPictureReads;
    QHash<QString, QAction*> menuItems;
    QHash<QString, QToolButton*> toolButtons;
    void enablePageCommands() override;
    bool canPasteComponents();

    void newProject() override;
    void importProject(const QString& mode);
    void saveCurrentPage();
    void openHelp();
    void openExamples();
    void projectSaveAs();
    void importModelPackage();
    void offerSyncOfNewProject(); // after an import or save-as made a local project
    void NOpenProjectClick();
    void NCloseProjectClick();
    void NProjectManageClick();
    void NQuitClick();
    void NClearProjectClick();
    void NMutiUserClick();
    void NPasswordClick();
    void NRegistClick();
    void NUpdateClick();
    void NAboutClick();
    void NLoginClick();
    void NSetupClick();

    // Operations of canvas editing, generators and libraries that the commands
    // call.
    void undoPage();
    void redoPage();
    void cutComponents();
    void copyComponents();
    void pasteComponents(int x, int y, int index);
    void deleteComponents();
    void selectAll();
    void importPage();
    void showExportPage();
    void openGenerator(const QString& mode);
    void openIndexPage();
    void refreshPage();
    void moveChangeMo();
    void selectParent();
    void selectChildren();
    void alignLeft();
    void alignRight();
    void alignTop();
    void alignBottom();
    void sameHeight();
    void sameWidth();
    void spaceHorizontally();
    void spaceVertically();
    void showTabOrderDialog();
    void showSaveModelDialog();
    void showGroupComponentDialog();
    void showExportModelDialog();
    void showExportProjectWindow();
    void showScriptDialog();
    void showCommentDialog();
    void showProjectPropertyDialog();
    void showMutiUsersDialog();
    void showModelManageDialog();
    void showComponentManageDialog();
    void showStylesDialog();
    // The colour scheme manager; no menu entry is bound to it.
    void N66Click();
    void showPasswordDialog();
    void showImportProjectDialog(const QString& mode);
    void showProjectSaveAsDialog();
    void importModelFrom(const QString& folder);
    void redownloadProject();
    void manualUnlock();
    void openMakerSite();

    // ---- popup menus and palette commands (main_popups.cpp, main_palettecmds.cpp) ----
    // The component menu's items and the canvas, page-tree and palette popups; built once,
    // by createMainMenu or, for a window whose first frame comes first
    // (popupsAfterFirstFrame), right after that frame.
    void createPopupMenus();
    bool popupsAfterFirstFrame = false;
    void connectPaletteButtons(); // the palette mode buttons, by createMainMenu
    void initLanguagePopups();
    QMenu* PopupMenuPageEdit = nullptr;
    QMenu* PopupMenuTree = nullptr;
    QMenu* PopupMenuComponent = nullptr;
    QPoint pagePopupPoint{-1, -1}; // screen point where the canvas popup last opened
    void imageOwnSize();
    void openPopupMenuPageEdit(const QString& kind);
    void preparePageTreePopup();
    // Shows the palette popup's items of the palette mode in force.
    void openTreePageProperties();
    void hideGroup();
    void hideGroupLabel();
    void togglePalettePreview();
    void exportLibraryComponents();
    void renamePaletteComponent();
    void addPalettePreview();
    void deletePalettePreview();
    // What the component menu and the canvas popups call of canvas editing and
    // the libraries.
    void preparePagePopup(const QString& kind);
    void showSize(QWidget* component) override;
    void bringComponentToFront();
    void sendComponentToBack();
    void openOrNewPanelLink();
    void openLinkPage();
    void importComponentPackage();
    void deleteCustomComponent();
    void showPalettePreview();
    void showExportComponentDialog();
    void showExportCustomDialog();
    void showComponentRenameDialog();

    // ---- canvas editing ----
    // Kind predicates: exact, case-sensitive class names.
    bool isFrameSet(const QString& className) const override;
    bool isFrameAll(const QString& className) const;
    bool isAction(const QString& className) const override;
    bool isShowResult(const QString& className) const override;
    bool isTabIndex(const QString& className) const;
    // Nesting rules: may a component of childKind go into a container of targetClass?
    bool canDrop(const QString& childKind, const QString& targetClass, const QString& mode,
                 const QString& targetName) const;
    // Subtree lists (main_copy.cpp holds collectDescendants and copyXmlNode).
    QStringList copyList;
    void collectCopyList();
    void addCopyRoot(const QString& name);
    void addCopyDescendants(const QString& name);

    // Selection and its marks (main_selection.cpp).
    void storeSelection();
    void selectForMove(QWidget* component);
    void clearMultiSelection();
    void freeSelectGrips();
    void freeMoveLogo();
    void freeMultiSelectOverlays();
    void addMultiSelectFrame(const QString& name);
    void pageMultiSelect(int x1, int y1, int x2, int y2);
    void panelMultiSelect(int x1, int y1, int x2, int y2, QWidget* part);
    void showMoveLogo(QWidget* component);
    void showSelectImage();
    void updateOverlays(QWidget* component) override;
    void showComponentType(QWidget* component);
    void showPosition(QWidget* component);
    void endCellEditing();
    QWidget* primaryComponent() const; // the first selected component, or nullptr

    // Mouse gestures (main_mouse.cpp): one routing filter for every canvas control.
    QString selectedFrameNumber;
    QObject* canvasMouse = nullptr;
    void FreeAllStartShape();
    void moveMo(QWidget* control);
    void resizeMo(QWidget* component);
    void PageOnClick();

    // Keys (main_keys.cpp).
    void PageKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void nudgeVertical(int delta);
    void nudgeHorizontal(int delta);
    void resizeWidthBy(int delta);
    void resizeHeightBy(int delta);
    void selectNeighbour(const QString& direction);

    // Geometry (main_geometry.cpp).
    void applyPositionEdit() override;
    void applySizeEdit() override;

    // Z-order and parent/child selection (main_zorder.cpp).
    bool isCurrentPageComponent(const QString& name);

    // Palette list and pane handlers (main_palettelist.cpp).
    // The custom palette reorders its entries by dragging them onto each other.
    bool ListViewComponentDragOver(class QListWidgetItem* target, QObject* source);
    void ListViewComponentDragDrop(class QListWidgetItem* target);
    void PanelTabControlResize();

    // Deleting (main_delete.cpp).
    QStringList deleteList, deletedHotSpots;
    void deleteComponent(const QString& name);
    void deleteChildComponents(const QString& name);
    // ---- component creation on drop (src/drop) ----
    // Drag-over of page forms and drop targets: accepts only palette entries the nesting
    // rules allow (main_nesting.cpp).
    void PageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept) override;
    // Hot spots dragged from the palette onto a picture (main_hotspot.cpp).
    void ImageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept) override;
    void ImageDragDrop(QWidget* sender, QObject* source, int X, int Y) override;
    // Inserts a saved composite ("group") or custom ("custom") component into the target.
    void addComponentGroup(const QString& parentName, const QString& caption, int x, int y, const QString& mode) override;
    // The hovered gallery tile's preview, large preview and description.
    bool nestRefused = false;

    // ---- clipboard, paste, group insertion, undo, libraries, refresh and links ----
    // (main_clipboard.cpp, main_paste.cpp, main_pasterefs.cpp, main_undo.cpp,
    // main_library.cpp, main_refresh.cpp, main_links.cpp)
    bool pasteSamePage = false; // the last paste came from the page it went into
    QString newNamesForPaste(const QStringList& chosen, const QString& kind);
    void renameParentsForPaste(const QString& target, const QStringList& newNames);
    void rewritePastedReferences(const QStringList& oldNames, const QStringList& newNames);
    void addComponentGroupChangeIndex(const QString& target, const QStringList& newNames, int x, int y,
                                      const QString& mode, int index);
    void addComponentGroupChangeXY(const QString& target, const QStringList& newNames, int x, int y);
    void offsetPastedPositions(const QString& target, const QString& copyParentName, const QStringList& newNames);
    QString pasteTargetOf(QWidget* selected);
    void selectInserted(const QString& target, const QStringList& newNames);
    bool pageHasHtmlId(const QString& htmlId);
    QString pageHtmlBase(const QString& pageId);
    static QString mapReference(const QString& text, QChar separator, const QStringList& oldNames,
                                const QStringList& newNames);
    // Libraries of templates, composite and custom components.
    void savePageAsModel(const QString& name, const QString& preview, const QString& category) override;
    void saveAsComponentGroup(const QString& name, const QString& preview, const QString& library,
                              const QString& description, const QString& category) override;
    void loadGroupList() override;
    void loadCustomList() override;
    QString unpackFolder() const; // this instance's own "temp\component..." folder
    // Refresh and background.
    void touchSelected();
    void pageFormPaint(QWidget* form, QPainter& painter);
    void paintPageBackground(QWidget* form, QPainter& painter, const QString& path, const QString& mode);
    bool backgroundRebuild = true; // the composed background must be drawn again
    QImage backgroundComposed;
};

// The main window in use. Tests and benchmarks point it at windows of their own (and
// back to none), so setting it points the faces' globals at the same window.
class TFormMainPointer {
public:
    TFormMainPointer& operator=(TFormMain* window);
    operator TFormMain*() const { return m_window; }
    TFormMain* operator->() const { return m_window; }

private:
    TFormMain* m_window = nullptr;
};

extern TFormMainPointer FormMain;
