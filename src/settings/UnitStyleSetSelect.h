#pragma once
#include <QDialog>
#include "platform/xml.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;

// Whether a colour style entry of `folder` is offered to a project of `frame` and
// `version`: Ext themes that the chosen Ext version lacks are left out. Shared by the
// colour scheme picker and the generate dialog.
bool colorStyleOffered(const QString& frame, const QString& version, const QString& folder);

// "选择主题风格": the colour styles colorstyle.xml holds for the project's framework,
// by name with a preview; OK puts the chosen name into the caller's colour style field.
// Made per use by pickProjectColorStyle.
class TFormStyleSetSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleSetSelect(QWidget* parent = nullptr);

    QFrame* PanelLeft = nullptr;
    QLabel* LabelStyle = nullptr;
    QListWidget* ListBox = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* PanelRight = nullptr;
    QLabel* LabelPreview = nullptr;
    QFrame* Panel = nullptr; // the preview area
    QLabel* Image = nullptr;
    QFrame* Panel6 = nullptr; // the button bar
    QFrame* Panel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    platform::XmlDocument XMLDocumentStyleSet;
    QString callerName;    // "FormProjectProperty"
    QString currentChoice; // the caller's colour style when shown
    QString chosen;        // the name OK took
    int pictureWidth = 0, pictureHeight = 0;

    void initLanguage();
    void FormShow();
    void showPreview();
    void fitPreview();
    void applyChoice();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::XmlNode m_entries; // the framework's element, null when the file has none
};
