#pragma once
#include <QDialog>
#include "platform/xml.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFormStyleSet;

// "编辑方案": a scheme's name and its colours, one row per component label and one
// column per colour. Works on the manager's document and list.
class TFormStyleSetEdit : public QDialog {
    Q_OBJECT
public:
    TFormStyleSetEdit(TFormStyleSet* manager, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* EditName = nullptr;
    QTableWidget* StringGrid = nullptr;
    QPushButton* Button5 = nullptr; // 全部默认
    QPushButton* Button1 = nullptr; // 确定
    QPushButton* Button2 = nullptr; // 取消
    QPushButton* Button4 = nullptr; // 应用

    QString oldName;
    uint32_t lastColor = 0; // the colour dialog opens with the colour chosen last

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    void pickCellColor();
    void Button5Click();
    // OK (close) and Apply: a name is needed; then saveScheme.
    bool Button1Click();
    bool Button4Click();
    void saveScheme();

private:
    TFormStyleSet* m_manager;
    QString m_mode;             // the manager's mode when the editor opened
    platform::XmlNode m_scheme; // fixed by the first save
    bool m_saved = false;
    // The colours of the scheme's entries into their rows; rows without an entry stay.
    void fillFrom(const platform::XmlNode& scheme);
    bool nameGiven();
};
