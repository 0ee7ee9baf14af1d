#pragma once
#include "components/UnitPanelBase.h"
#include "platform/controls.h"
#include "platform/stdctrls.h"
#include <QString>

// The class library's push button, as far as the canvas shows one: a raised face with its caption.
class TPushButton : public platform::TControl {
    Q_OBJECT
public:
    explicit TPushButton(platform::Owner* owner, QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("TButton"); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A callout box: a coloured stripe down the left edge of a coloured body.
class TJCallout : public TPanelBase {
    Q_OBJECT
public:
    explicit TJCallout(platform::Owner* owner, QWidget* parent = nullptr);

    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

    platform::TPanel* panelLeft = nullptr;

private:
    QString m_ColorStyle;
};

// A form-group container; its edge lines take the colour style in Bootstrap projects.
class TJFormGroup : public TPanelBase {
    Q_OBJECT
public:
    explicit TJFormGroup(platform::Owner* owner, QWidget* parent = nullptr);

    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

private:
    QString m_ColorStyle;
};

// The canvas look of a file input.
class TJSelectFile : public TPanelBase {
    Q_OBJECT
public:
    explicit TJSelectFile(platform::Owner* owner, QWidget* parent = nullptr);

    TPushButton* button = nullptr;
    platform::TLabel* Labels = nullptr;
};

// Picture, caption and panel of a tile in the template list and the composite-component gallery.
class TJViewImage : public platform::TImage {
    Q_OBJECT
public:
    explicit TJViewImage(platform::Owner* owner, QWidget* parent = nullptr) : platform::TImage(owner, parent) {}
};

class TJColorLabel : public platform::TLabel {
    Q_OBJECT
public:
    explicit TJColorLabel(platform::Owner* owner, QWidget* parent = nullptr) : platform::TLabel(owner, parent) {}
};

class TJPanelView : public TPanelBase {
    Q_OBJECT
public:
    explicit TJPanelView(platform::Owner* owner, QWidget* parent = nullptr);
};
