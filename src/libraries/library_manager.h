#pragma once
#include "faces/openproject.h"
#include "platform/xml.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What tells the template library and the component-group library apart in their managers.
struct ManagedLibrary {
    const char* folder;        // "model"
    const char* index;         // "model.xml"
    const char* list;          // a category's entry list: "models", "styles"
    int fitError;              // logged when placing the preview fails
    bool firstWhenMissing;     // a category or entry not found by name falls back to the first
    bool lastOfChosenCategory; // an entry given a category goes to the last category of that name
};

// The managers' shared window (932 x 618 at least): a tree of frameworks (level 0),
// categories (1) and entries (2), seven tool buttons, the preview picture and "退出".
// The tree holds no references: every action finds its elements again from the texts
// of the selected node and its ancestors, first match.
class TLibraryManager : public QDialog {
    Q_OBJECT
public:
    TLibraryManager(TOpenProject& main, const ManagedLibrary& library, QWidget* parent);

    QTreeWidget* TreeView = nullptr;
    QToolButton* BitBtnPreview = nullptr;
    QToolButton* BitBtnPreviewClear = nullptr;
    QToolButton* BitBtnNewType = nullptr;
    QToolButton* BitBtnEditModel = nullptr;
    QToolButton* BitBtnDeleteModel = nullptr;
    QToolButton* BitBtnMoveUpModel = nullptr;
    QToolButton* BitBtnMoveDownModel = nullptr;
    QGroupBox* GroupBoxModel = nullptr;
    QGroupBox* GroupBoxPreview = nullptr;
    QWidget* Panel = nullptr;
    QLabel* Image = nullptr;
    QPushButton* ButtonCancel = nullptr;
    platform::XmlDocument XMLDocumentStyle;

    QString editAction; // "new" or "edit"
    QString editTarget; // "type" or the entry kind
    QString editName, editDesc;
    int imageWidth = 0, imageHeight = 0;
    bool changed = false;

    void fillTree();
    void selectionChanged();
    // "编辑" and the double click: the selected category or entry.
    void editSelected();
    void updateButtons();
    void showEntryPreview();
    void fitEntryPreview();
    void addPreview();
    void clearEntryPreview();
    void deleteSelected();
    void moveSelected(bool up);
    // Level 0 selected: a new category named editName.
    void addCategoryNamed();
    // Level 1 selected: the category takes editName.
    void renameSelectedCategory();
    // Level 2 selected: name (and description) from editName/editDesc; a category other
    // than its own moves it to the end of that category.
    void editSelectedEntry(const QString& category, bool withDesc);

    static int levelOf(const QTreeWidgetItem* node);
    QString indexPath() const;
    QString libraryDir() const; // trailing "\"

protected:
    // Templates: the shipped blank page has no preview to set.
    virtual bool previewEditable(const QTreeWidgetItem* node) const;
    virtual void openEdit(const QString& mode, const QString& kind) = 0;
    virtual QString entryKind() const = 0;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    platform::XmlNode frameworkOf(const QTreeWidgetItem* node);
    platform::XmlNode categoryOf(const QTreeWidgetItem* node);
    platform::XmlNode entryOf(const QTreeWidgetItem* node);
    void saveIndex();
    void reloadIndex();
    // A removed entry's page file, and the images no remaining entry of any framework
    // lists (the images folder is one pool).
    void deleteEntryFiles(const QString& file, const QString& images);
    bool imageListed(const QString& name) const;
    void removeNode(QTreeWidgetItem* node);

    TOpenProject& m;
    const ManagedLibrary& library;
    QWidget* bottom = nullptr;
};

// The name dialog of both managers: the name, and for an entry its category (and, for
// composite components, the description). Reads the manager's edit fields and tree.
class TLibraryEditDialog : public QDialog {
    Q_OBJECT
public:
    TLibraryEditDialog(TLibraryManager& manager, bool withDesc);

    QLabel* LabelType = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabelChangeType = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QLabel* LabelDesc = nullptr;
    QPlainTextEdit* MemoDesc = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    platform::XmlDocument XMLDocumentStyle;

    bool editsEntry() const;
    // The categories of the selected entry's framework, its own selected; with the
    // description, that of the entry.
    void fillItemFields();
    void confirm();

protected:
    virtual QString emptyNameMessage() const = 0;
    virtual void apply() = 0;

    TLibraryManager& manager;
    bool withDesc;
};

class TFormModelManage;
class TFormComponentManage;

// "增加类别" / "修改类别" / "修改模板".
class TFormModelManageAdd : public TLibraryEditDialog {
    Q_OBJECT
public:
    explicit TFormModelManageAdd(TFormModelManage& manager);
    void fillCategories() { fillItemFields(); }

protected:
    QString emptyNameMessage() const override;
    void apply() override;
};

// "增加分类" / "修改分类" / "修改组件信息".
class TFormComponentManageEdit : public TLibraryEditDialog {
    Q_OBJECT
public:
    explicit TFormComponentManageEdit(TFormComponentManage& manager);

protected:
    QString emptyNameMessage() const override;
    void apply() override;
};

// "模板管理": the page-template library of every framework.
class TFormModelManage : public TLibraryManager {
    Q_OBJECT
public:
    explicit TFormModelManage(TOpenProject& main, QWidget* parent = nullptr);

    int& previewWidth = imageWidth;
    int& previewHeight = imageHeight;

    void showPreview() { showEntryPreview(); }
    void fitPreview() { fitEntryPreview(); }
    void clearPreview() { clearEntryPreview(); }
    void openEditDialog(const QString& action, const QString& target);
    void addCategory() { addCategoryNamed(); }
    void renameCategory() { renameSelectedCategory(); }
    void editTemplate(const QString& category) { editSelectedEntry(category, false); }

protected:
    bool previewEditable(const QTreeWidgetItem* node) const override;
    void openEdit(const QString& mode, const QString& kind) override { openEditDialog(mode, kind); }
    QString entryKind() const override { return QStringLiteral("model"); }
};

// "组合组件管理": the component-group library of every framework. When anything
// changed, closing it shows the palette's group list again.
class TFormComponentManage : public TLibraryManager {
    Q_OBJECT
public:
    explicit TFormComponentManage(TOpenProject& main, QWidget* parent = nullptr);

    QString& editMode = editAction;
    QString& editKind = editTarget;

    void showItemPreview() { showEntryPreview(); }
    void fitImage() { fitEntryPreview(); }
    void clearItemPreview() { clearEntryPreview(); }
    void openEditDialog(const QString& mode, const QString& kind);
    void addType() { addCategoryNamed(); }
    void renameType() { renameSelectedCategory(); }
    void updateItem(const QString& category) { editSelectedEntry(category, true); }

protected:
    void openEdit(const QString& mode, const QString& kind) override { openEditDialog(mode, kind); }
    QString entryKind() const override { return QStringLiteral("component"); }
};
