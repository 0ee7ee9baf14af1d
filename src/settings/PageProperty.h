#pragma once
#include "platform/xml.h"
#include <QDialog>
#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TPageSizeGroup;

// "页面属性": the current tab's HTML file name, page type, alignment, background and
// target screen. OK checks the HTML name, stores everything, rebases the component
// ids on the new HTML name and saves the page with an undo snapshot.
class TFormPageProperty : public QDialog {
    Q_OBJECT
public:
    explicit TFormPageProperty(QWidget* parent = nullptr);

    int pageId = 0;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditHtml = nullptr;
    QComboBox* ComboBoxPageType = nullptr;
    QComboBox* ComboBoxPageAlign = nullptr;
    QLineEdit* EditBackgroundColor = nullptr;
    QLabel* panelBackgroundColor = nullptr;
    QToolButton* SpeedButtonBackgroundColorFree = nullptr;
    QLineEdit* EditBackground = nullptr;
    QToolButton* SpeedButtonBackground = nullptr;
    QToolButton* SpeedButtonClearImage = nullptr;
    QComboBox* ComboBoxBackgroundPosition = nullptr;
    QComboBox* ComboBoxBackgroundSize = nullptr;
    QComboBox* ComboBackgroundRepeat = nullptr;
    TPageSizeGroup* sizeGroup = nullptr;
    QComboBox* ComboBoxTerminal = nullptr;
    QComboBox* ComboBoxSizeType = nullptr;
    QLineEdit* EditPageWidth = nullptr;
    QLineEdit* EditPageHeight = nullptr;
    QCheckBox* CheckBoxSrossScreen = nullptr;
    QLineEdit* EditUpdate = nullptr;
    QLineEdit* EditUser = nullptr;
    QLineEdit* EditXmlSource = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    platform::XmlDocument XMLDocumentStyle;

    void initLanguage();
    void loadPageSize();
    void FormShow() { loadPageSize(); }
    void EditBackgroundColorKeyDown(); // Enter
    void panelBackgroundColorClick();
    void SpeedButtonBackgroundColorFreeClick();
    void SpeedButtonBackgroundClick();
    void SpeedButtonClearImageClick();
    void openSourceFile();
    void ButtonOkClick();
    // Carries the page's HTML base name into its component ids and scripts.
    void rebaseHtmlIds();
    // `text` with every id of `renamed` (lower-cased old id -> new id) replaced.
    static QString renamedIds(const QString& text, const QHash<QString, QString>& renamed);

    // True when the name may be an HTML file's name in the generated site.
    static bool isUsableHtmlName(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::XmlNode pageTreeEntry() const; // the current page's entry, or null
    void showSwatch(const QString& colourText);
    bool m_shown = false;
};
