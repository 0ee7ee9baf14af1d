#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The page size fields shared by the new-page and the page-properties dialogs:
// terminal, named screen size, width, height and landscape. The two hosts differ
// only where Host says so. Change handlers run on the user's signals alone
// (`activated`, `textEdited`), so filling the group from code fires none of them;
// the landscape box is the exception: every change of its state runs its handler.
class TPageSizeGroup : public QObject {
    Q_OBJECT
public:
    enum class Host { NewPage, PageProperty };
    TPageSizeGroup(QWidget* parent, Host host);

    QLabel* LabelTerminal = nullptr;
    QComboBox* ComboBoxTerminal = nullptr;
    QLabel* LabelSizeType = nullptr;
    QComboBox* ComboBoxSizeType = nullptr;
    QLabel* LabelPageWidth = nullptr;
    QLineEdit* EditPageWidth = nullptr;
    QLabel* LabelPageHeight = nullptr;
    QLineEdit* EditPageHeight = nullptr;
    QCheckBox* CheckBoxSrossScreen = nullptr;

    // Runs first in the landscape handler and on a press on any control of the group
    // (the new-page dialog hides its enlarged template preview there).
    std::function<void()> onGroupClick;

    bool bootstrap() const;
    QString terminal() const;
    QString sizeType() const;
    QString widthText() const;
    QString heightText() const;
    bool landscape() const;

    void fillTerminals();
    // Size types of the chosen terminal; applies the first.
    void fillSizeTypes();
    void applySizeType();
    // Selects the size type whose portrait size equals the typed width and height.
    void matchSizeType();
    void applyBootstrapPreset();
    // The stored values (projects other than Bootstrap).
    void fillFromStored(const QString& terminal, const QString& sizeType, const QString& width,
                        const QString& height, const QString& crossScreen);
    // Bootstrap projects: preset terminals, fixed size fields; the host decides the rest.
    void fillBootstrap(const QString& terminal, const QString& width, const QString& height);

    // Handlers of the group.
    void ComboBoxTerminalChange();
    void ComboBoxSizeTypeChange();
    void CheckBoxSrossScreenClick();
    void EditPageWidthKeyUp() { matchSizeType(); }
    void EditPageHeightKeyUp() { matchSizeType(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host m_host;
};
