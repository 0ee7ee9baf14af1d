#pragma once
#include <QDialog>
#include "platform/xml.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// "样式管理": the component styles of componentstyle.xml for one framework and one
// component type; the selected style's fields as labelled rows. New, delete, up and
// down write the file at once; field edits through Save. Made per use.
class TFormStyles : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyles(QWidget* parent = nullptr);

    QLabel* LabelFrame = nullptr;
    QComboBox* ComboBoxFrame = nullptr;
    QLabel* LabelType = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QCheckBox* CheckBoxSort = nullptr;
    QGroupBox* GroupBoxStyle = nullptr;
    QListWidget* ListViewType = nullptr;
    QToolButton* BitBtnNewType = nullptr;
    QToolButton* BitBtnDeleteType = nullptr;
    QToolButton* BitBtnMoveUpType = nullptr;
    QToolButton* BitBtnMoveDownType = nullptr;
    QGroupBox* GroupBoxPropert = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditPreview = nullptr;
    QToolButton* SpeedButtonPreview = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;

    QString styleFile;
    platform::XmlDocument XMLDocumentStyle;
    bool listReady = true;
    bool askOnSwitch = true; // false while a save runs

    enum class FieldKind { Name, Preview, MultiLine, SingleLine };
    static FieldKind fieldKind(const QString& elementName);

    void initLanguage();
    void fillFrameList();
    void fillTypeList();
    void fillStyleList();
    void buildFieldRows(const QString& type);
    void showStyleValues();
    void storeStyleValues(platform::XmlNode entry);
    void saveStyle();
    void newStyle();
    void deleteStyle();
    void moveStyleUp();
    void moveStyleDown();
    void pickPreviewImage();
    void applySortSetting();
    void clearFieldRows();
    bool hasControl(const QString& name) const;
    QWidget* findControl(const QString& name) const;
    // Exit: unsaved edits are offered for saving first.
    void exitClick();

    // The selected type's element and the selected style entry; null when none.
    platform::XmlNode typeElement() const;
    platform::XmlNode selectedEntry() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_shownRow = -1;   // the style whose values the rows show
    bool m_filling = false; // values being put into the rows
    void writeAndReload();
    void selectStyle(int row);
    void styleChosen(int row);
    void watchEditor(QWidget* editor);
    void updateCommands();
    void moveStyle(int from, int before);
};
