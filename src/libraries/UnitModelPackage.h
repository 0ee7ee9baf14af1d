#pragma once
#include <QDialog>
#include "faces/openproject.h"
#include "libraries/library_shared.h"
#include <functional>

class QProgressBar;
class QPushButton;
class TCheckTreeview;
namespace platform {
class XmlNode;
}

// What a library package kind is made of; one row per kind (packageKinds()).
struct PackageKind {
    const char* extension;   // ".mdl"
    const char* label;       // the archive comment
    const char* library;     // the library folder in the program folder, "" for pages
    const char* index;       // the index document at the package's root
    const char* root;        // its root element
    const char* entries;     // the element holding the entries ("modelRoot", "styleRoot", "treeView")
    const char* folders[3];  // staged folders, in creation order
    bool labelChecked;       // the importer compares the archive comment
    bool frameChecked;       // the importer compares the index's `frame`
    // Tree kinds: category list element and entry element, file prefix, root caption.
    const char* list;
    const char* entry;
    const char* filePrefix;
    const char* rootCaption;
    int rootCaptionId;
    bool lastCategory; // an import files into the last category of a name, not the first
    bool withDesc;
};
enum class PackageKindId { Model, Group, Custom, Page };
const PackageKind& packageKind(PackageKindId id);

// The progress bar's value after i of n steps: i/n of 99, halves to even, kept in 1..98.
int packageProgress(int i, int n);
using PackageStep = std::function<void(int i, int n)>;

// The one walk of every package export: asks for the target (empty: Cancelled), shows
// the progress, stages the kind's folders and its index skeleton, lets `walk` add the
// entries and their files, zips through a temporary file and says "导出完成！" only
// then. A failure is shown and leaves an earlier package as it was.
enum class PackageResult { Cancelled, Failed, Done };
PackageResult exportPackageWalk(TOpenProject& m, const PackageKind& kind, QProgressBar* bar,
                                const std::function<void(const QString& stage, platform::XmlNode entries,
                                                         const PackageStep& step)>& walk);
// The one walk of the library imports: the library's index and the unpacked package's
// (in `folder`), `walk` merging the package entries into the index, then the index
// saved before "导入完成！" is shown. False when it failed.
bool importPackageWalk(TOpenProject& m, const PackageKind& kind, QProgressBar* bar, const QString& folder,
                       const std::function<void(platform::XmlDocument& index, const platform::XmlNode& entries,
                                                const PackageStep& step)>& walk);

// Both directions of the tree-shaped library packages (templates and composite
// components): a check tree of frameworks, categories and entries, a progress bar and
// the two buttons.
class TLibraryPackageDialog : public QDialog {
    Q_OBJECT
public:
    TLibraryPackageDialog(TOpenProject& main, const PackageKind& kind, const QString& caption, const QString& okText,
                          QWidget* parent);

    TCheckTreeview* checkTree = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Tick state of the first node at that level with those texts; false when none.
    bool isChecked(const QString& framework, const QString& category, const QString& entry, int level) const;

protected:
    void fillTree(const platform::XmlNode& frameworks);
    void resizeEvent(QResizeEvent* event) override;
    QString libraryDir() const; // trailing "\"

    TOpenProject& m;
    const PackageKind& kind;
    PackageFrame frame;
};

class TLibraryExportDialog : public TLibraryPackageDialog {
    Q_OBJECT
public:
    TLibraryExportDialog(TOpenProject& main, const PackageKind& kind, const QString& caption, QWidget* parent);
    void exportPackage();
};

class TLibraryImportDialog : public TLibraryPackageDialog {
    Q_OBJECT
public:
    TLibraryImportDialog(TOpenProject& main, const PackageKind& kind, const QString& caption, const QString& folder,
                         QWidget* parent);
    void importPackage();

private:
    QString folder; // the unpacked package, trailing "\"
};

// "导出模板", "导入模板".
class TFormExportModel : public TLibraryExportDialog {
    Q_OBJECT
public:
    explicit TFormExportModel(TOpenProject& main, QWidget* parent = nullptr);
};
class TFormImportModel : public TLibraryImportDialog {
    Q_OBJECT
public:
    TFormImportModel(TOpenProject& main, const QString& folder, QWidget* parent = nullptr);
};
// "导出组合组件", "导入组合组件".
class TFormExportComponent : public TLibraryExportDialog {
    Q_OBJECT
public:
    explicit TFormExportComponent(TOpenProject& main, QWidget* parent = nullptr);
};
class TFormImportComponent : public TLibraryImportDialog {
    Q_OBJECT
public:
    TFormImportComponent(TOpenProject& main, const QString& folder, QWidget* parent = nullptr);
};

class QCheckBox;
class QListWidget;

// Both directions of the custom-component package: a flat list of the entries of
// one framework with "全选".
class TCustomPackageDialog : public QDialog {
    Q_OBJECT
public:
    TCustomPackageDialog(TOpenProject& main, const QString& caption, const QString& okText, QWidget* parent);

    QListWidget* ListView = nullptr;
    QCheckBox* CheckBox = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void applySelectAll();
    // The first item of that caption; false when none.
    bool isNameChecked(const QString& name) const;

protected:
    void fillList(const platform::XmlNode& entries);
    void resizeEvent(QResizeEvent* event) override;

    TOpenProject& m;
    PackageFrame frame;
};

// "导出自定义组件".
class TFormExportCustom : public TCustomPackageDialog {
    Q_OBJECT
public:
    explicit TFormExportCustom(TOpenProject& main, QWidget* parent = nullptr);
    void exportPackage();
};

// "导入自定义组件".
class TFormImportCustom : public TCustomPackageDialog {
    Q_OBJECT
public:
    TFormImportCustom(TOpenProject& main, const QString& folder, QWidget* parent = nullptr);
    void importPackage();

private:
    QString folder; // the unpacked package, trailing "\"
};
