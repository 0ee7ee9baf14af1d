#pragma once
#include <QDialog>
#include <QRect>
#include "platform/xml.h"

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

// "选择组件样式": the styles the style document defines for the selected component's
// kind under the project's framework, with the highlighted one's preview picture and
// description; OK gives the component the chosen style. Created once at start-up,
// reached through FormStyleSelect; OK and Cancel only hide it.
class TFormStyleSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleSelect(QWidget* parent = nullptr);

    QSplitter* Splitter1 = nullptr;
    QFrame* PanelLeft = nullptr;
    QLabel* LabelStyle = nullptr;
    QListWidget* ListBox = nullptr;
    QFrame* PanelTight = nullptr;
    QLabel* LabelPreview = nullptr;
    QFrame* Panel = nullptr; // the preview area
    QLabel* Image = nullptr; // its picture, stretched into its bounds
    QPlainTextEdit* MemoDesc = nullptr;
    QFrame* Panel3 = nullptr; // the button bar
    QFrame* Panel1 = nullptr; // its sunken top line
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    platform::XmlDocument XMLDocumentStyle;
    int pictureWidth = 0, pictureHeight = 0; // natural size of the shown picture

    void initLanguage();
    // Loads the style document and fills the list, the current style selected.
    void FormShow();
    void showPreview();
    void selectCurrentStyle();
    void fitPreview();
    // OK: the sheet, the page document, a label's font size, layout and save.
    void applyChoice();

    // Where a picture of natural size w x h goes inside an area of W x H.
    static QRect previewPlacement(int W, int H, int w, int h);
    // Loads the picture `preview` names inside `dir` into `image` (cleared when there is
    // none or the name leaves the folder); returns its natural size, 0 x 0 for none.
    static QSize showPicture(QLabel* image, const QString& dir, const QString& preview);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_class, m_frame;
    platform::XmlNode styleEntries() const;
};

extern TFormStyleSelect* FormStyleSelect;
