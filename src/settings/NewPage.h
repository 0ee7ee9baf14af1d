#pragma once
#include "platform/xml.h"
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TFormNewPage;
class TJPanelView;
class TJViewImage;
class TPageSizeGroup;
class TPanelBase;

// The template tiles of the new-page dialog for the category chosen in its tree.
// A tile's look is its state: the picked tile is the one with the picked colour.
class TFormNewPageList : public QScrollArea {
    Q_OBJECT
public:
    explicit TFormNewPageList(TFormNewPage* dialog);
    ~TFormNewPageList() override;

    QString selectedModel;             // name of the picked template
    TPanelBase* previewPanel = nullptr; // enlarged preview, on the dialog's PanelAll
    TJViewImage* previewImage = nullptr;
    QString previewPath, bigPreviewPath; // of the hovered template
    QString shownPreview;                // the file the enlarged preview shows
    TJViewImage* previewButton = nullptr;
    QList<TJPanelView*> tiles;

    void fillModels();
    void hideBigPreview();
    void showBigPreview();
    void removePreviewButton();

    // Handlers; a handler called for a tile's picture or caption works on the tile.
    void listMouseMove();
    void listMouseDown();
    void tileMouseMove(TJPanelView* tile);
    void tileMouseDown(TJPanelView* tile, Qt::MouseButton button);
    void previewButtonMouseDown();
    void bigPreviewMouseDown() { hideBigPreview(); }

    static bool isPicked(const TJPanelView* tile);
    // Shown size of a preview picture: natural, or 200 wide when wider.
    static QSize pictureSize(const QSize& natural);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TJPanelView* tileOf(QObject* object) const;
    void setLook(TJPanelView* tile, int look); // 0 normal, 1 hovered, 2 picked
    TFormNewPage* m_dialog;
    QWidget* m_content;
    QPointer<QWidget> m_previewGuard; // the preview panel may go with the dialog first
};

// "新建页面": a page from a template of the library, placed by the page command's
// mode, with the chosen screen stored as the project's defaults for new pages.
class TFormNewPage : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewPage(QWidget* parent = nullptr);

    QWidget* PanelAll = nullptr;
    QLabel* LabelModel = nullptr;
    QTreeWidget* TreeView = nullptr;
    QWidget* Panel = nullptr; // holds the template list under its header
    QLabel* LabelPreview = nullptr;
    TPageSizeGroup* sizeGroup = nullptr;
    QComboBox* ComboBoxTerminal = nullptr;
    QComboBox* ComboBoxSizeType = nullptr;
    QLineEdit* EditPageWidth = nullptr;
    QLineEdit* EditPageHeight = nullptr;
    QCheckBox* CheckBoxSrossScreen = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    platform::XmlDocument XMLDocumentStyle; // the template library index
    QPointer<TFormNewPageList> list;

    void initLanguage();
    void fillTemplateTree();
    void loadDefaults();
    void FormShow();
    void TreeViewClick();
    // "创建": checks the size, stores the defaults, copies the template's pictures
    // and creates the page through the main window.
    void ButtonOkClick();

    // The library's element of the open project's framework, or a null node.
    platform::XmlNode frameworkNode() const;
    // The first category named `caption` under the framework, or a null node.
    platform::XmlNode categoryNode(const QString& caption) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

// "指向": offers a new page for a frame that points nowhere yet.
class TFormPropertyPanelLink : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyPanelLink(QWidget* parent = nullptr);
    QLabel* LabelText = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    void initLanguage();
    void ButtonOkClick();
};
