#pragma once
#include <QDialog>
#include "platform/xml.h"

class QLabel;
class QListWidget;
class QPushButton;

// "配色方案管理": the colour schemes of colorstyle.xml with their preview pictures;
// new, edit, delete and a new picture. Only the schemes (elements with `components`)
// are listed or changed; the framework elements beside them are left as they are.
// Creates the manager and shows it modally.
void showColourSchemeManager(QWidget* parent);

class TFormStyleSet : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleSet(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBox = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Image = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonUpload = nullptr;
    QPushButton* ButtonCancel = nullptr;

    platform::XmlDocument XMLDocumentStyleSet;
    QString mode; // "new" or "edit", read by the editor

    QString schemeFile() const;    // the document's path
    QString schemeFolder() const;  // "colorstyle\" of the program folder
    // The first scheme named `name`; null when there is none.
    platform::XmlNode schemeNamed(const QString& name) const;
    QList<platform::XmlNode> schemes() const;
    QString selectedName() const;
    void writeDocument();

    void showPreview();
    void ButtonNewClick();
    void ButtonEditClick();
    void ButtonDeleteClick();
    void ButtonUploadClick();
    // Edit, delete and a new picture need a selected scheme.
    void updateButtons();
};
