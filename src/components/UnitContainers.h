/*
 * Declares the panel classes that add little or nothing to TPanelBase beyond a constructor that
 * sets their starting look. They remain separate types with their own Q_OBJECT, so the meta-object
 * system can tell them apart even where two look the same. TJViewport and TJToolbar also carry a
 * text property, and only the toolbar's setter acts on the widget. The caption colour shared by
 * the tool and status bars stands at the end.
 */
#pragma once
#include "components/UnitPanelBase.h"

// Plain containers: base panels that differ only in their look at creation.

class TJButtonGroup : public TPanelBase {
    Q_OBJECT
public:
    explicit TJButtonGroup(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJInputGroup : public TPanelBase {
    Q_OBJECT
public:
    explicit TJInputGroup(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJColContainer : public TPanelBase {
    Q_OBJECT
public:
    explicit TJColContainer(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJRowContainer : public TPanelBase {
    Q_OBJECT
public:
    explicit TJRowContainer(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJPopPanel : public TPanelBase {
    Q_OBJECT
public:
    explicit TJPopPanel(platform::Owner* owner, QWidget* parent = nullptr);
};

// Starts with a grey ground and line type "no".
class TJSideSlip : public TPanelBase {
    Q_OBJECT
public:
    explicit TJSideSlip(platform::Owner* owner, QWidget* parent = nullptr);
};

// Its constructor also enters the panel in a top layer, so creating one has an effect beyond the
// panel itself.
class TJAbsolutediv : public TPanelBase {
    Q_OBJECT
public:
    explicit TJAbsolutediv(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJRegion : public TPanelBase {
    Q_OBJECT
public:
    explicit TJRegion(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJContainer : public TPanelBase {
    Q_OBJECT
public:
    explicit TJContainer(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJPanel : public TPanelBase {
    Q_OBJECT
public:
    explicit TJPanel(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJStatusbar : public TPanelBase {
    Q_OBJECT
public:
    explicit TJStatusbar(platform::Owner* owner, QWidget* parent = nullptr);
};

// Hides its line through the visibility switch, while the other lineless panels here use the line
// type "no".
class TJTabSheet : public TPanelBase {
    Q_OBJECT
public:
    explicit TJTabSheet(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJHtmlForm : public TPanelBase {
    Q_OBJECT
public:
    explicit TJHtmlForm(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJViewport : public TPanelBase {
    Q_OBJECT
public:
    explicit TJViewport(platform::Owner* owner, QWidget* parent = nullptr);
    // The Ext layout of the body area; only stored.
    QString Layout() const { return m_Layout; }
    // Has no effect on the placing of children; the text is merely kept for Layout() to return.
    void setLayout(const QString& layout) { m_Layout = layout; }

private:
    QString m_Layout;
};

class TJToolbar : public TPanelBase {
    Q_OBJECT
public:
    explicit TJToolbar(platform::Owner* owner, QWidget* parent = nullptr);
    // "vertical" stands the bar upright; any other text lays it flat.
    QString ToolbarType() const { return m_ToolbarType; }
    // May swap width and height so that the long side follows the type; setting the type already
    // stored does nothing. The comparison is exact, so "Vertical" counts as flat.
    void setToolbarType(const QString& type);

private:
    // Empty until a type is set, which the setter treats as flat.
    QString m_ToolbarType;
};

// The system colour of an inactive caption's gradient, which tool and status bars take.
constexpr platform::TColor clGradientInactiveCaption = 0xF2E4D7; // #D7E4F2
