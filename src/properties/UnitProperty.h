#pragma once
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <map>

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

class TFormProperty;

// A control of the sheet that a member names, made with its row the first time the member is
// used; it then stands for the control as a plain pointer would.
template <class T> class SheetControl {
public:
    SheetControl(const TFormProperty* sheet, const char* name) : m_sheet(sheet), m_name(name) {}
    SheetControl(const SheetControl&) = default;
    SheetControl& operator=(const SheetControl&) = delete;
    T* get() const;
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    const TFormProperty* m_sheet;
    const char* m_name;
    mutable T* m_control = nullptr;
};

// Property sheet, docked into the main window; created once at start-up, reached through FormProperty.
// Every row's controls are made from the row table (propertyrows.h) when one of them is first
// asked for, exactly as they would have been made at start, and named as the editors and the
// binding look them up: "Edit" + key, "ComboBox" + key, "SpeedButton" + key,
// "SpeedButton" + key + "Free", "Panel" + key, "Label" + key; plus the hidden value carriers.
class TFormProperty : public QWidget {
    Q_OBJECT
public:
    explicit TFormProperty(QWidget* parent = nullptr);

    // Any control of the sheet by its object name, made on first need (with its row);
    // nullptr when the sheet has none of that name.
    QWidget* control(const QString& name) const;
    template <class T> T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    QLineEdit* edit(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    // The name of every control the sheet can make: the rows' in table order, then the
    // hidden value carriers'.
    static QStringList controlNames();

    // Type, position and size fields that canvas editing fills and the binding writes.
    SheetControl<QLineEdit> EditType{this, "EditType"};
    SheetControl<QLineEdit> EditLeft{this, "EditLeft"};
    SheetControl<QLineEdit> EditTop{this, "EditTop"};
    SheetControl<QLineEdit> EditRight{this, "EditRight"};
    SheetControl<QLineEdit> EditBottom{this, "EditBottom"};
    SheetControl<QLineEdit> EditWidth{this, "EditWidth"};
    SheetControl<QLineEdit> EditHeight{this, "EditHeight"};
    // Zone sizes of the framesets.
    SheetControl<QLineEdit> EditWidth1{this, "EditWidth1"};
    SheetControl<QLineEdit> EditWidth2{this, "EditWidth2"};
    SheetControl<QLineEdit> EditWidth3{this, "EditWidth3"};
    SheetControl<QLineEdit> EditWidth4{this, "EditWidth4"};
    SheetControl<QLineEdit> EditWidth5{this, "EditWidth5"};
    SheetControl<QLineEdit> EditHeight1{this, "EditHeight1"};
    SheetControl<QLineEdit> EditHeight2{this, "EditHeight2"};
    SheetControl<QLineEdit> EditHeight3{this, "EditHeight3"};
    SheetControl<QLineEdit> EditHeight4{this, "EditHeight4"};
    SheetControl<QLineEdit> EditHeight5{this, "EditHeight5"};
    SheetControl<QLineEdit> EditHeight6{this, "EditHeight6"};

    // Display edits of the reference rows and the hidden edits holding the stored form.
    SheetControl<QLineEdit> EditLink{this, "EditLink"};
    SheetControl<QLineEdit> EditLinkId{this, "EditLinkId"};
    SheetControl<QLineEdit> EditTitleRightLink{this, "EditTitleRightLink"};
    SheetControl<QLineEdit> EditTitleRightLinkId{this, "EditTitleRightLinkId"};
    SheetControl<QLineEdit> EditPanelLink{this, "EditPanelLink"};
    SheetControl<QLineEdit> EditPanelId{this, "EditPanelId"};
    SheetControl<QLineEdit> EditPanelLink1{this, "EditPanelLink1"};
    SheetControl<QLineEdit> EditPanelLink2{this, "EditPanelLink2"};
    SheetControl<QLineEdit> EditPanelLink3{this, "EditPanelLink3"};
    SheetControl<QLineEdit> EditPanelLink4{this, "EditPanelLink4"};
    SheetControl<QLineEdit> EditPanelLink5{this, "EditPanelLink5"};
    SheetControl<QLineEdit> EditPanelLink6{this, "EditPanelLink6"};
    SheetControl<QLineEdit> EditPanelId1{this, "EditPanelId1"};
    SheetControl<QLineEdit> EditPanelId2{this, "EditPanelId2"};
    SheetControl<QLineEdit> EditPanelId3{this, "EditPanelId3"};
    SheetControl<QLineEdit> EditPanelId4{this, "EditPanelId4"};
    SheetControl<QLineEdit> EditPanelId5{this, "EditPanelId5"};
    SheetControl<QLineEdit> EditPanelId6{this, "EditPanelId6"};
    SheetControl<QLineEdit> EditTarget{this, "EditTarget"};
    SheetControl<QLineEdit> EditTargetId{this, "EditTargetId"};
    SheetControl<QLineEdit> EditTitleRightTarget{this, "EditTitleRightTarget"};
    SheetControl<QLineEdit> EditTitleRightTargetId{this, "EditTitleRightTargetId"};
    SheetControl<QLineEdit> EditAction{this, "EditAction"};
    SheetControl<QLineEdit> EditActionId{this, "EditActionId"};
    SheetControl<QLineEdit> EditResultShow{this, "EditResultShow"};
    SheetControl<QLineEdit> EditResultShowId{this, "EditResultShowId"};
    SheetControl<QLineEdit> EditBullet{this, "EditBullet"};
    SheetControl<QLineEdit> EditHtmlId{this, "EditHtmlId"};
    SheetControl<QLineEdit> EditColNum{this, "EditColNum"};
    SheetControl<QLineEdit> EditBright{this, "EditBright"};
    SheetControl<QLineEdit> EditImage{this, "EditImage"};
    SheetControl<QLineEdit> EditImageSize{this, "EditImageSize"};
    SheetControl<QLineEdit> EditChartData{this, "EditChartData"};
    SheetControl<QLineEdit> EditTableData{this, "EditTableData"};
    SheetControl<QLineEdit> EditTablecolumns{this, "EditTablecolumns"};
    // Script of a TJScript: text or file name, type and language; the check box says "file".
    SheetControl<QLineEdit> EditScript{this, "EditScript"};
    SheetControl<QLineEdit> EditScriptType{this, "EditScriptType"};
    SheetControl<QLineEdit> EditScriptLanguage{this, "EditScriptLanguage"};
    SheetControl<QCheckBox> CheckBoxScriptUses{this, "CheckBoxScriptUses"};
    // HTML text of a TJHtml / TJHtmlEditor (a one-line memo) and the multi-line text row.
    SheetControl<QPlainTextEdit> EditMutiText{this, "EditMutiText"};
    SheetControl<QPlainTextEdit> MemoMemo{this, "MemoMemo"};
    SheetControl<QComboBox> ComboBoxColNumber{this, "ComboBoxColNumber"};

    // Item list: rows (a report view without columns of its own) and the three id lists beside it.
    SheetControl<QTreeWidget> ListBoxList{this, "ListBoxList"};
    SheetControl<QListWidget> ListBoxLink{this, "ListBoxLink"};
    SheetControl<QListWidget> ListBoxTarget{this, "ListBoxTarget"};
    SheetControl<QListWidget> ListBoxAction{this, "ListBoxAction"};
    // Menu tree (node data = node id) and its eight parallel lists.
    SheetControl<QTreeWidget> TreeViewMenu{this, "TreeViewMenu"};
    SheetControl<QListWidget> ListBoxTreeId{this, "ListBoxTreeId"};
    SheetControl<QListWidget> ListBoxTreeLinkId{this, "ListBoxTreeLinkId"};
    SheetControl<QListWidget> ListBoxTreeTargetId{this, "ListBoxTreeTargetId"};
    SheetControl<QListWidget> ListBoxTreeActionId{this, "ListBoxTreeActionId"};
    SheetControl<QListWidget> ListBoxTreeIcon{this, "ListBoxTreeIcon"};
    SheetControl<QListWidget> ListBoxTreeBadge{this, "ListBoxTreeBadge"};
    SheetControl<QListWidget> ListBoxTreeButtonColor{this, "ListBoxTreeButtonColor"};
    SheetControl<QListWidget> ListBoxTreeIsTitle{this, "ListBoxTreeIsTitle"};
    // Tab rows: sixteen columns (caption and fifteen fields).
    SheetControl<QTreeWidget> ListBoxTabs{this, "ListBoxTabs"};

    // Shows the rows of a comma-separated row list for the class; an empty list hides the sheet.
    void showProperties(const QString& rows, const QString& className);
    void hidePropertyRows(const QString& rows);
    // Places one row with its top at y (client coordinates); the vertical space it takes.
    int placePropertyRow(const QString& name, int y, const QString& className);
    // Exactly one component selected on an open page: the guard of every value handler.
    static bool isSingleSelection();
    QString shownRows;  // the row list last shown
    QString shownClass; // its class

    // Choice lists (framework, kind and Ext layout dependent). The framework's lists go to
    // the controls made so far and to every one made later.
    void initPropertyCombos();
    void setKindComboItems(const QString& className);
    void updateLayoutRows();
    void setBoxLayoutRows();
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
    // Makes the controls a name belongs to (its row, or the carrier itself) and readies
    // them as the form readied every control at start; the steps below each see only those.
    void makeControls(const QString& name);
    void buildRow(const propertyrows::PropertyRow& row);
    void buildCarrier(const QString& name);
    QWidget* fresh(const QString& name) const { return fresh_.value(name, nullptr); }
    template <class T> T* fresh(const QString& name) const { return qobject_cast<T*>(fresh(name)); }
    void setEditorProperties();
    void initRowCaptions();
    void initFixedCombos(); // the lists fixed in the form, the installed fonts and the Chinese date formats
    void initPictureLists(); // owner-drawn lists with a picture per item
    void setChartTypes(QComboBox* box, const QString& frame);
    void keepUpFrameworkLists(); // on the controls just made
    void connectCommits();
    void connectButtons();
    void placeInFocusChain();
    void storeImageSize();
    bool commitEvent(QObject* watched, QEvent* event); // the commit engine's key and focus triggers
    void refreshKindList(const QString& key, const QString& className);
    void updateScrollRange();
    QHash<QString, QWidget*> controls_;
    QHash<QString, QWidget*> fresh_;   // the controls being made and readied
    std::map<int, QWidget*> focusable_; // by their place in the order they had when all were made at start
    QPointer<QWidget> focusBefore_;    // the focusable widget the sheet's controls follow
    // What the framework lists last put into each of their controls, for those made later;
    // the chart list's framework (empty: never set).
    QHash<QString, const char*> frameworkLists_;
    QString chartFrame_;
    QScrollBar* vScroll_ = nullptr;
    int contentBottom_ = 0; // bottom of the placed rows, scrollable-area coordinates
    int scrollPos_ = 0;
    QString scrolledFor_; // the component whose rows the scroll position belongs to
    QString editingFor_; // the selection when a committing field took the focus
};

// Made once, in UnitProperty.cpp, for the kinds of control the members name.
extern template class SheetControl<QLineEdit>;
extern template class SheetControl<QCheckBox>;
extern template class SheetControl<QPlainTextEdit>;
extern template class SheetControl<QComboBox>;
extern template class SheetControl<QTreeWidget>;
extern template class SheetControl<QListWidget>;

extern TFormProperty* FormProperty;
