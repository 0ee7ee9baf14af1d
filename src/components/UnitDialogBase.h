#pragma once
#include "components/UnitPanelBase.h"
#include "faces/selection.h"
#include "platform/stdctrls.h"
#include <QPoint>
#include <QString>

class QMouseEvent;

// The mouse protocol that containers share on the canvas: a click on the frame or
// title selects the container, a right click opens the canvas popup menu of its kind,
// Shift adds it to the multiple selection, Ctrl on an inner part starts a dotted
// rubber band whose release selects the components inside.
namespace containermouse {

// Appends the container to TSelection::selectedNames (with its top and left) when it
// is not there yet, draws the multi-selection frames, and stores the tab's selection.
void addToSelection(QWidget* container);
// Unless the container is the only selected component, selects it alone.
void exclusiveSelect(QWidget* container);
// The band is owned by the container and drawn inside the pressed part.
void startBand(QWidget* container, QWidget* pressed, const QPoint& at);
void moveBand(QWidget* pressed, const QPoint& at, Qt::KeyboardModifiers modifiers);
// Ends a running band and selects what it covers; raises what the selection raises.
void endBand(QWidget* pressed, const QPoint& at);
// Press on a container's frame or title; `kind` names its canvas popup menu.
void titleMouseDown(QWidget* container, const QString& kind, QMouseEvent* event);
// Press on an inner part: Ctrl starts the band, right button opens the popup menu.
void partMouseDown(QWidget* container, const QString& kind, QWidget* part, QMouseEvent* event);

} // namespace containermouse

// The dotted rectangle of a rubber band.
class TBandShape : public platform::TControl {
    Q_OBJECT
public:
    explicit TBandShape(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Titled container: a title bar with icon, title, right-hand text, collapse, maximise
// and close pictures and an optional drop area, a body, and an optional footer.
class TDialogBase : public TPanelBase {
    Q_OBJECT
public:
    explicit TDialogBase(platform::Owner* owner, QWidget* parent = nullptr);

    TPanelBase* panelTitle = nullptr;
    TPanelBase* panelTitleDrop = nullptr;
    platform::TImage* ImageCollapse = nullptr;
    platform::TImage* ImageClose = nullptr;
    platform::TImage* ImageMax = nullptr;
    platform::TImage* ImageLogo = nullptr;
    platform::TLabel* labels = nullptr;
    platform::TLabel* labelsRight = nullptr;
    TPanelBase* panel = nullptr;
    TPanelBase* panelFooter = nullptr;

    // Role of the part last pressed: "title", "footer", or empty for the body.
    QString pressedPart;

    int TitleHeight() const { return m_TitleHeight; }
    void setTitleHeight(int v) { m_TitleHeight = v; }
    int FooterHeight() const { return m_FooterHeight; }
    void setFooterHeight(int v) { m_FooterHeight = v; }
    QString Title() const { return m_Title; }
    void setTitle(const QString& text);
    QString TitleRight() const { return m_TitleRight; }
    void setTitleRight(const QString& text);
    QString TitleIcon() const { return m_TitleIcon; }
    void setTitleIcon(const QString& path);
    QString TitleCollapseImage() const { return m_TitleCollapseImage; }
    void setTitleCollapseImage(const QString& path);
    QString TitleCloseImage() const { return m_TitleCloseImage; }
    void setTitleCloseImage(const QString& path);
    QString TitleMaxImage() const { return m_TitleMaxImage; }
    void setTitleMaxImage(const QString& path);
    QString CollapseAlign() const { return m_CollapseAlign; }
    void setCollapseAlign(const QString& code);
    bool TitleVisible() const { return m_TitleVisible; }
    void setTitleVisible(bool on);
    bool TitleDropVisible() const { return m_TitleDropVisible; }
    void setTitleDropVisible(bool on);
    bool FooterVisible() const { return m_FooterVisible; }
    void setFooterVisible(bool on);
    bool CollapseButton() const { return m_CollapseButton; }
    void setCollapseButton(bool on);
    bool CloseButton() const { return m_CloseButton; }
    void setCloseButton(bool on);
    bool MaxButton() const { return m_MaxButton; }
    void setMaxButton(bool on);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);
    // Replaces the base panel's scheme: it colours the title drop area, not the body.
    QString BackcolorType() const { return m_BackcolorType; }
    void setBackcolorType(const QString& name);

    void layoutParts();
    void placeTitlePictures();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeRightTitle();

    int m_TitleHeight = 26;
    int m_FooterHeight = 41;
    QString m_Title, m_TitleRight, m_TitleIcon, m_TitleCollapseImage, m_TitleCloseImage, m_TitleMaxImage;
    QString m_CollapseAlign, m_ColorStyle, m_BackcolorType;
    bool m_TitleVisible = true;
    bool m_TitleDropVisible = false;
    bool m_FooterVisible = false;
    bool m_CollapseButton = false;
    bool m_CloseButton = false;
    bool m_MaxButton = false;
};

// The window, the Ext panel and the Ext form: a titled container with the title
// strip and pictures of their framework.
class TJDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TJDialog(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJExtPanel : public TDialogBase {
    Q_OBJECT
public:
    explicit TJExtPanel(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJExtForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TJExtForm(platform::Owner* owner, QWidget* parent = nullptr);
};

// Canvas-editing services the containers call; they forward to the main window
// (src/mainwindow/main_canvasservices.cpp).
namespace canvasservices {
void endCellEditing();
// Opens the canvas popup menu of that kind ("DilogPanel", "GroupBoxPanel", "TabSheet").
void openPopupMenuPageEdit(const QString& kind);
void clearMultiSelection();
void freeSelectGrips();
void addMultiSelectFrame(const QString& name);
// Selects the components of the pressed part that lie inside the band.
void panelMultiSelect(const QPoint& start, QWidget* pressed, const QPoint& end);
// The popup kinds opened so far, newest last (what a test can see of the menus).
QStringList& openedPopupKinds();
} // namespace canvasservices
