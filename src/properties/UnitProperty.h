#pragma once
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class QToolButton;
class QTreeWidget;
class QWheelEvent;
class QMouseEvent;
class QResizeEvent;
namespace propertyrows {
struct PropertyRow;
}

// Property sheet, docked into the main window; created once at start-up, reached through FormProperty.
// Every row's controls are made at creation from the row table (propertyrows.h) and named
// as the editors and the binding look them up: "Edit" + key, "ComboBox" + key, "SpeedButton" + key,
// "SpeedButton" + key + "Free", "Panel" + key, "Label" + key; plus the hidden value carriers.
class TFormProperty : public QWidget {
    Q_OBJECT
public:
    explicit TFormProperty(QWidget* parent = nullptr);

    // Any control of the sheet by its object name, in constant time; nullptr when there is none.
    QWidget* control(const QString& name) const { return controls_.value(name, nullptr); }
    template <class T> T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    QLineEdit* edit(const QString& name) const;
    QComboBox* combo(const QString& name) const;

    // Type, position and size fields that canvas editing fills and the binding writes.
    QLineEdit* EditType = nullptr;
    QLineEdit* EditLeft = nullptr;
    QLineEdit* EditTop = nullptr;
    QLineEdit* EditRight = nullptr;
    QLineEdit* EditBottom = nullptr;
    QLineEdit* EditWidth = nullptr;
    QLineEdit* EditHeight = nullptr;
    // Zone sizes of the framesets.
    QLineEdit* EditWidth1 = nullptr;
    QLineEdit* EditWidth2 = nullptr;
    QLineEdit* EditWidth3 = nullptr;
    QLineEdit* EditWidth4 = nullptr;
    QLineEdit* EditWidth5 = nullptr;
    QLineEdit* EditHeight1 = nullptr;
    QLineEdit* EditHeight2 = nullptr;
    QLineEdit* EditHeight3 = nullptr;
    QLineEdit* EditHeight4 = nullptr;
    QLineEdit* EditHeight5 = nullptr;
    QLineEdit* EditHeight6 = nullptr;

    // Display edits of the reference rows and the hidden edits holding the stored form.
    QLineEdit* EditLink = nullptr;
    QLineEdit* EditLinkId = nullptr;
    QLineEdit* EditTitleRightLink = nullptr;
    QLineEdit* EditTitleRightLinkId = nullptr;
    QLineEdit* EditPanelLink = nullptr;
    QLineEdit* EditPanelId = nullptr;
    QLineEdit* EditPanelLink1 = nullptr;
    QLineEdit* EditPanelLink2 = nullptr;
    QLineEdit* EditPanelLink3 = nullptr;
    QLineEdit* EditPanelLink4 = nullptr;
    QLineEdit* EditPanelLink5 = nullptr;
    QLineEdit* EditPanelLink6 = nullptr;
    QLineEdit* EditPanelId1 = nullptr;
    QLineEdit* EditPanelId2 = nullptr;
    QLineEdit* EditPanelId3 = nullptr;
    QLineEdit* EditPanelId4 = nullptr;
    QLineEdit* EditPanelId5 = nullptr;
    QLineEdit* EditPanelId6 = nullptr;
    QLineEdit* EditTarget = nullptr;
    QLineEdit* EditTargetId = nullptr;
    QLineEdit* EditTitleRightTarget = nullptr;
    QLineEdit* EditTitleRightTargetId = nullptr;
    QLineEdit* EditAction = nullptr;
    QLineEdit* EditActionId = nullptr;
    QLineEdit* EditResultShow = nullptr;
    QLineEdit* EditResultShowId = nullptr;
    QLineEdit* EditBullet = nullptr;
    QLineEdit* EditHtmlId = nullptr;
    QLineEdit* EditColNum = nullptr;
    QLineEdit* EditBright = nullptr;
    QLineEdit* EditImage = nullptr;
    QLineEdit* EditImageSize = nullptr;
    QLineEdit* EditChartData = nullptr;
    QLineEdit* EditTableData = nullptr;
    QLineEdit* EditTablecolumns = nullptr;
    // Script of a TJScript: text or file name, type and language; the check box says "file".
    QLineEdit* EditScript = nullptr;
    QLineEdit* EditScriptType = nullptr;
    QLineEdit* EditScriptLanguage = nullptr;
    QCheckBox* CheckBoxScriptUses = nullptr;
    // HTML text of a TJHtml / TJHtmlEditor (a one-line memo) and the multi-line text row.
    QPlainTextEdit* EditMutiText = nullptr;
    QPlainTextEdit* MemoMemo = nullptr;
    QComboBox* ComboBoxColNumber = nullptr;

    // Item list: rows (a report view without columns of its own) and the three id lists beside it.
    QTreeWidget* ListBoxList = nullptr;
    QListWidget* ListBoxLink = nullptr;
    QListWidget* ListBoxTarget = nullptr;
    QListWidget* ListBoxAction = nullptr;
    // Menu tree (node data = node id) and its eight parallel lists.
    QTreeWidget* TreeViewMenu = nullptr;
    QListWidget* ListBoxTreeId = nullptr;
    QListWidget* ListBoxTreeLinkId = nullptr;
    QListWidget* ListBoxTreeTargetId = nullptr;
    QListWidget* ListBoxTreeActionId = nullptr;
    QListWidget* ListBoxTreeIcon = nullptr;
    QListWidget* ListBoxTreeBadge = nullptr;
    QListWidget* ListBoxTreeButtonColor = nullptr;
    QListWidget* ListBoxTreeIsTitle = nullptr;
    // Tab rows: sixteen columns (caption and fifteen fields).
    QTreeWidget* ListBoxTabs = nullptr;

    // Shows the rows of a comma-separated row list for the class; an empty list hides the sheet.
    void showProperties(const QString& rows, const QString& className);
    void hidePropertyRows(const QString& rows);
    // Places one row with its top at y (client coordinates); the vertical space it takes.
    int placePropertyRow(const QString& name, int y, const QString& className);
    static bool isNotInList(const QString& name, const QString& rows);
    // Exactly one component selected on an open page: the guard of every value handler.
    static bool isSingleSelection();
    void initRowCaptions();
    QString shownRows;  // the row list last shown
    QString shownClass; // its class

    // Choice lists (framework, kind and Ext layout dependent).
    void initPropertyCombos();
    void initFixedCombos(); // the lists fixed in the form, the installed fonts and the Chinese date formats
    void setKindComboItems(const QString& className);
    void updateLayoutRows();
    void setBoxLayoutRows();
    // Owner-drawn lists with a picture per item.
    void initPictureLists();
    // Fills a list with items and optional pictures (same order); nothing is selected.
    void setPictureItems(QComboBox* box, const QStringList& items, const QStringList& pictureFiles);

    static void focusEditEnd(QWidget* control);
    void checkHtmlIdPrefix();
    // Runs the commit of a control as the user's edit would, by the control's name.
    void commitControl(const QString& name, int key = 0);

    QString separatorSwapFlag; // "0" after a tool-bar type pick, "1" after the setter turned a separator

    // Buttons and swatches, by the control's name.
    void openEditor(const QString& buttonName);
    void chooseFile(const QString& buttonName);
    void pickSwatchColour(const QString& panelName);
    void clearRow(const QString& buttonName);
    void openFontIconDialog(const QString& caller);
    void openTabsEditor();
    // Copies a picked file into the project's "files" folder unless it lies there; its
    // bare name, or empty (with a message) when the copy failed.
    QString importProjectFile(const QString& path);
    bool iconDialogCreated = false, iconDialogFresh = false;
    QString iconDialogFrame;

    int scrollPosition() const;
    void setScrollPosition(int pos);
    // Before a component's rows are shown: another component's rows start from the top,
    // the same component's keep the place the user scrolled to.
    void scrollFor(const QString& componentName);
    QScrollBar* verticalScrollBar() const { return vScroll_; }
    // One wheel turn over the sheet: a notch of 120 moves 24 pixels.
    void scrollByWheel(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class T> T* make(const QString& name);
    void buildRows();
    void buildCarriers();
    void setEditorProperties();
    void connectCommits();
    void connectButtons();
    void storeImageSize();
    bool commitEvent(QObject* watched, QEvent* event); // the commit engine's key and focus triggers
    void refreshKindList(const QString& key, const QString& className);
    void updateScrollRange();
    QStringList rowControls(const propertyrows::PropertyRow& row) const;
    QHash<QString, QWidget*> controls_;
    QScrollBar* vScroll_ = nullptr;
    int contentBottom_ = 0; // bottom of the placed rows, scrollable-area coordinates
    int scrollPos_ = 0;
    QString scrolledFor_; // the component whose rows the scroll position belongs to
    QString editingFor_; // the selection when a committing field took the focus
};

extern TFormProperty* FormProperty;
