/*
 * Declares four containers that are built from fixed child panels over one shared base. The base
 * keeps two lists of watched widgets, and its event filter is the single entrance for their
 * events, with separate handlers for a plain selecting press and for the press, move and release
 * on a part. The derived classes add only settings, public pointers to their parts and a
 * layoutParts() method. Many setters just store a value, so storing a setting and placing the
 * parts are separate steps.
 */
#pragma once
#include "components/UnitPanelBase.h"
#include "platform/stdctrls.h"
#include <QList>

class QMouseEvent;

// Containers split into fixed parts, each part a drop target of its own. A press in a
// part means what a press on the container would: select it, its popup menu, Shift
// to add it to the selection, Ctrl-drag for a rubber band inside the part.
class TCompositeBase : public TPanelBase {
    Q_OBJECT
public:
    // Role of the part last pressed; the select-children command reads it.
    QString lastPartRole;

protected:
    // Protected, so only a derived container can be built. The last three arguments have matching
    // members below, which lets one set of handlers serve containers with different popup kinds
    // and role handling.
    TCompositeBase(platform::Owner* owner, QWidget* parent, QString popupKind, int releaseError, bool remembersRole);
    // Takes widgets for which a press is handled as a selection alone; watchParts() takes those
    // that have press, move and release handlers of their own.
    void watchSelection(std::initializer_list<QWidget*> controls);
    void watchParts(std::initializer_list<QWidget*> parts);
    // Qt calls this before the watched widget sees the event. Returning true keeps the event from
    // the widget, false lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectOnMouseDown(QMouseEvent* event);
    // The part is handed over with the event because one container watches several parts, and
    // positions in a mouse event are relative to the widget that received it.
    void partOnMouseDown(QWidget* part, QMouseEvent* event);
    void partOnMouseMove(QWidget* part, QMouseEvent* event);
    void partOnMouseUp(QWidget* part, QMouseEvent* event);

    QString m_popupKind;
    int m_releaseError;
    bool m_remembersRole;
    // Plain pointers in lists: the lists do not own the widgets, and removing an entry deletes
    // nothing.
    QList<QWidget*> m_selectionControls, m_parts;
};

// A frame with a title strip, a left strip, a middle panel and a footer, each strip having a size
// and a visibility flag of its own.
class TJWrapper : public TCompositeBase {
    Q_OBJECT
public:
    explicit TJWrapper(platform::Owner* owner, QWidget* parent = nullptr);

    int TitleHeight() const { return m_TitleHeight; }
    // Stores the number and moves nothing; the same holds for the other three size setters below.
    void setTitleHeight(int v) { m_TitleHeight = v; }
    int FooterHeight() const { return m_FooterHeight; }
    void setFooterHeight(int v) { m_FooterHeight = v; }
    int LeftNavWidth() const { return m_LeftNavWidth; }
    void setLeftNavWidth(int v) { m_LeftNavWidth = v; }
    int CollapseWidth() const { return m_CollapseWidth; }
    void setCollapseWidth(int v) { m_CollapseWidth = v; }
    QString TitleCollapseImage() const { return m_TitleCollapseImage; }
    // Defined out of line, as are the visibility setters, unlike the size setters, which are
    // complete here.
    void setTitleCollapseImage(const QString& path);
    bool TitleVisible() const { return m_TitleVisible; }
    void setTitleVisible(bool on);
    bool LogoVisible() const { return m_LogoVisible; }
    void setLogoVisible(bool on);
    bool LeftNavVisible() const { return m_LeftNavVisible; }
    void setLeftNavVisible(bool on);
    bool FooterVisible() const { return m_FooterVisible; }
    void setFooterVisible(bool on);
    bool CollapseButton() const { return m_CollapseButton; }
    void setCollapseButton(bool on);
    QString ColorStyle() const { return m_ColorStyle; }
    // Only keeps the name here, whereas the setters of the same name in TJInfobox and TJMedia are
    // defined out of line.
    void setColorStyle(const QString& name) { m_ColorStyle = name; }

    void layoutParts();

    // The part pointers start as null, so they may be used only once the parts have been created.
    TPanelBase* panelTitle = nullptr;
    TPanelBase* panelTitleLogo = nullptr;
    TPanelBase* panelTitleDrop = nullptr;
    TPanelBase* panelTitleCollapse = nullptr;
    platform::TImage* ImageCollapse = nullptr;
    TPanelBase* panelLeftNav = nullptr;
    TPanelBase* panel = nullptr;
    TPanelBase* panelFooter = nullptr;

private:
    // Starting sizes in the order title height, footer height, left strip width, collapse part
    // width.
    int m_TitleHeight = 50, m_FooterHeight = 51, m_LeftNavWidth = 230, m_CollapseWidth = 42;
    QString m_TitleCollapseImage, m_ColorStyle;
    bool m_TitleVisible = true, m_LogoVisible = false, m_LeftNavVisible = true, m_FooterVisible = true,
         m_CollapseButton = true;
};

// A middle panel with a footer. The footer has both a height and a width setting, and the toolbar
// type starts as "horizontal".
class TJInfobox : public TCompositeBase {
    Q_OBJECT
public:
    explicit TJInfobox(platform::Owner* owner, QWidget* parent = nullptr);

    int FooterHeight() const { return m_FooterHeight; }
    void setFooterHeight(int v) { m_FooterHeight = v; }
    int FooterWidth() const { return m_FooterWidth; }
    void setFooterWidth(int v) { m_FooterWidth = v; }
    QString ToolbarType() const { return m_ToolbarType; }
    void setToolbarType(const QString& type);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

    void layoutParts();

    TPanelBase* panel = nullptr;
    TPanelBase* panelFooter = nullptr;

private:
    int m_FooterHeight = 26, m_FooterWidth = 90;
    QString m_ToolbarType = QStringLiteral("horizontal"), m_ColorStyle;
};

// Three parts whose outer two are measured by width, 74 each at the start; the media type is a
// text that starts as "only left".
class TJMedia : public TCompositeBase {
    Q_OBJECT
public:
    explicit TJMedia(platform::Owner* owner, QWidget* parent = nullptr);

    int TitleWidth() const { return m_TitleWidth; }
    void setTitleWidth(int v) { m_TitleWidth = v; }
    int FooterWidth() const { return m_FooterWidth; }
    void setFooterWidth(int v) { m_FooterWidth = v; }
    QString MediaType() const { return m_MediaType; }
    void setMediaType(const QString& type);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

    void layoutParts();

    TPanelBase* panelTitle = nullptr;
    TPanelBase* panel = nullptr;
    TPanelBase* panelFooter = nullptr;

private:
    int m_TitleWidth = 74, m_FooterWidth = 74;
    QString m_MediaType = QStringLiteral("only left"), m_ColorStyle;
};

// Unlike the other three containers, its parts are platform::TPanel and not TPanelBase, so members
// that TPanelBase adds are not available through these pointers.
class TJLinkAarrow : public TCompositeBase {
    Q_OBJECT
public:
    explicit TJLinkAarrow(platform::Owner* owner, QWidget* parent = nullptr);

    QString NavigateAarrow() const { return m_NavigateAarrow; }
    void setNavigateAarrow(const QString& v) { m_NavigateAarrow = v; }

    void layoutParts();
    void applyColor();

    platform::TPanel* panel = nullptr;
    platform::TPanel* panelRight = nullptr;
    platform::TImage* image = nullptr;

private:
    // Kept as text, not as a number or a flag, so a comparison has to be made with "0" as a
    // string.
    QString m_NavigateAarrow = QStringLiteral("0");
};
