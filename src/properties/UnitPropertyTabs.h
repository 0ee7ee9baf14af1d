#pragma once
#include "platform/xml.h"
#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Tabs editor "编辑" of tab controls, carousels, template pages, navigation bars and
// accordions. A row is sixteen "|"-separated fields (caption and fifteen hidden columns).
// Unlike the other item editors it changes the open page document while it is open
// (sheets follow their items, a deleted item's sheet contents go); OK rebuilds the
// component, closing without OK puts back the page as it was when the editor opened.
// Created per use; FormPropertyTabs points at the open one for the pickers.
class TFormPropertyTabs : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabs(QWidget* parent = nullptr);
    ~TFormPropertyTabs() override;

    // The sheet's opener: writes the page, keeps this opening's own copy of the page file,
    // makes the editor with the sheet's rows and shows it modally.
    static void openFromSheet();
    // The same for an opener that wrote the page and kept its copy itself: the page as it was
    // at opening is read from `backupFile`; new items are captioned `newEntryCaption`.
    static void openWithBackup(const QString& backupFile, const QString& newEntryCaption);
    // What showing does (row count, badge colours, panels, the first row); the opener calls it.
    void FormShow();

    void setUiTexts();
    void fillPopupMenus();
    void showSelectedItem();
    void updateExtFields();
    void enableLayoutFields();
    int selectedRow() const; // -1 without a selected row
    // Field f (1 to 16) of a row; the selected row's field is set by setField.
    QString field(int row, int f) const;
    void setField(int f, const QString& value);

    void ButtonAddClick();
    void ButtonInsertClick();
    void ButtonDeleteClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void ButtonRenameClick();
    void ButtonOkClick();

    // Page-document work (tabs_pagedoc.cpp).
    void removeSheetContents(const QString& part);
    void collectDescendants(const QString& name);
    // Puts back the page file and document as they were at opening; once.
    void restoreSnapshot();

    QString defaultCaption;  // set by the opener from the sheet's type
    QByteArray snapshot;     // the page file as it was at opening
    QString snapshotFile;    // the page file it belongs to
    bool restoreFlag = true; // cleared by OK
    int shownRowCount = 0;
    QStringList namesToDelete, deletedHots;
    platform::XmlDocument XMLDocumentTarget; // scratch: linked pages' files

    QTreeWidget* ListBox = nullptr;
    QGroupBox* GroupBox = nullptr;
    QFrame* PanelExt = nullptr;
    QFrame* PanelItem = nullptr;
    QLabel* LabelLayout = nullptr;
    QComboBox* ComboBoxLayout = nullptr;
    QLabel* LabelBodyPadding = nullptr;
    QLineEdit* EditBodyPadding = nullptr;
    QLabel* LabelSpacing = nullptr;
    QLineEdit* EditSpacing = nullptr;
    QLabel* LabelPack = nullptr;
    QComboBox* ComboBoxPack = nullptr;
    QLabel* LabelAlignHbox = nullptr;
    QComboBox* ComboBoxAlignHbox = nullptr;
    QLabel* LabelExtScrollBar = nullptr;
    QComboBox* ComboBoxExtScrollBar = nullptr;
    QLabel* LabelImage = nullptr;
    QLineEdit* EditImage = nullptr;
    QToolButton* SpeedButtonImage = nullptr;
    QToolButton* SpeedButtonImageFree = nullptr;
    QLabel* LabelPopupMenu = nullptr;
    QComboBox* ComboBoxPopupMenu = nullptr;
    QComboBox* ComboBoxPopupMenuId = nullptr;
    QLabel* LabelBadge = nullptr;
    QLineEdit* EditBadge = nullptr;
    QLabel* LabelButtonColor = nullptr;
    QComboBox* ComboBoxButtonColor = nullptr;
    QLabel* LabelLink = nullptr;
    QLineEdit* EditLink = nullptr;
    QToolButton* SpeedButtonLink = nullptr;
    QToolButton* SpeedButtonLinkFree = nullptr;
    QLabel* LabelTarget = nullptr;
    QLineEdit* EditTarget = nullptr;
    QToolButton* SpeedButtonTarget = nullptr;
    QToolButton* SpeedButtonTargetFree = nullptr;
    QLabel* LabelFontColor = nullptr;
    QLineEdit* EditFontColor = nullptr;
    QFrame* PanelFontColor = nullptr;
    QToolButton* SpeedButtonFontColorFree = nullptr;
    QLabel* LabelIconFont = nullptr;
    QLineEdit* EditIconFont = nullptr;
    QFrame* PanelIconFont = nullptr;
    QToolButton* SpeedButtonIconFontFree = nullptr;
    QLabel* LabelAction = nullptr;
    QLineEdit* EditAction = nullptr;
    QToolButton* SpeedButtonAction = nullptr;
    QToolButton* SpeedButtonActionFree = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonInsert = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonRename = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonDown = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void openWith(const QByteArray& copy, const QString& pageFile, const QString& caption);
    QString newRowText();
    void addRow(int at); // -1 appends
    void selectRow(int row);
    void setWindowHeight(int height);
    void placeItemRows(const QStringList& rows);
    void pickColour(QLineEdit* edit, QFrame* panel, int f);
    void colourEntered(QLineEdit* edit, QFrame* panel, int f);
    void captionEdited(QTreeWidgetItem* item, int column);
    // Page-document side of the row buttons.
    QString editedName() const; // N: the first selected component
    platform::XmlNode entryNode() const;
    platform::XmlNode listChild(int index) const; // null when missing
    // Rewrites every component's `pareant` naming sheet k of N to sheet map(k); 0 keeps it.
    void renumberSheets(const std::function<int(int)>& map);
    void writeAndReload(); // page document -> page file (no undo snapshot) -> back
};

extern TFormPropertyTabs* FormPropertyTabs;
