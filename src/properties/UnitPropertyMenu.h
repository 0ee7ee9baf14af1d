#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Menu-tree editor "编辑" of menus, trees and list pickers: nodes with ids (Qt::UserRole)
// and eight parallel property lists, one row per node that has a property set. Works on
// a copy of the sheet's tree and lists; OK copies them back, writes and applies them.
// Created per use; FormPropertyMenu points at the open one for the pickers.
class TFormPropertyMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyMenu(QWidget* parent = nullptr);
    ~TFormPropertyMenu() override;

    // The sheet's opener: the sheet's tree and lists copied in, shown modally.
    static void openFromSheet();
    // What showing does: rows by framework, the first node selected; the opener calls it.
    void FormShow();

    void setUiTexts();
    int maxNodeId() const;
    void removeNodeRows(QTreeWidgetItem* node);
    void renameSelectedNode();
    void showSelectedNode();
    static int nodeId(const QTreeWidgetItem* node);
    // The property row of a node id, -1 when it has none.
    int rowOf(int id) const;

    void ButtonAddClick();
    void ButtonAddChildClick();
    void ButtonDeleteClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void ButtonOkClick();

    QTreeWidget* TreeView = nullptr;
    QListWidget* ListBoxTreeId = nullptr;
    QListWidget* ListBoxTreeLinkId = nullptr;
    QListWidget* ListBoxTreeTargetId = nullptr;
    QListWidget* ListBoxTreeActionId = nullptr;
    QListWidget* ListBoxTreeIcon = nullptr;
    QListWidget* ListBoxTreeBadge = nullptr;
    QListWidget* ListBoxTreeButtonColor = nullptr;
    QListWidget* ListBoxTreeIsTitle = nullptr;
    QGroupBox* GroupBox = nullptr;
    QLabel* LabelLink = nullptr;
    QLineEdit* EditLink = nullptr;
    QToolButton* SpeedButtonLink = nullptr;
    QToolButton* SpeedButtonLinkFree = nullptr;
    QLabel* LabelTarget = nullptr;
    QLineEdit* EditTarget = nullptr;
    QToolButton* SpeedButtonTarget = nullptr;
    QToolButton* SpeedButtonTargetFree = nullptr;
    QLabel* LabelAction = nullptr;
    QLineEdit* EditAction = nullptr;
    QToolButton* SpeedButtonAction = nullptr;
    QToolButton* SpeedButtonActionFree = nullptr;
    QLabel* LabelIcon = nullptr;
    QLineEdit* EditIcon = nullptr;
    QToolButton* SpeedButtonIcon = nullptr;
    QToolButton* SpeedButtonIconFree = nullptr;
    QLabel* LabelBadge = nullptr;
    QLineEdit* EditBadge = nullptr;
    QLabel* LabelButtonColor = nullptr;
    QComboBox* ComboBoxButtonColor = nullptr;
    QLabel* LabelIsTitle = nullptr;
    QComboBox* ComboBoxIsTitle = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonAddChild = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonRename = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonDown = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QListWidget*> lists() const; // the eight, in row order
    QTreeWidgetItem* newNode(QTreeWidgetItem* parent);
    void setEntry(QListWidget* list, const QString& value); // appends the node's row when missing
    void clearEntry(QLineEdit* field, QListWidget* list);
};

extern TFormPropertyMenu* FormPropertyMenu;
