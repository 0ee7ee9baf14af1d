#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;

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
    QString shownRows;  // the row list last shown
    QString shownClass; // its class

private:
    template <class T> T* make(const QString& name);
    void buildRows();
    void buildCarriers();
    QHash<QString, QWidget*> controls_;
};

extern TFormProperty* FormProperty;
