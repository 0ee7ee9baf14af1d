#pragma once
#include "components/UnitPanelBase.h"
#include "platform/controls.h"
#include "platform/shape.h"
#include "platform/stdctrls.h"
#include <QString>

// An on/off switch drawn from shapes: caption at the left, track with knob at the right.
class TJSwitch : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJSwitch(platform::Owner* owner, QWidget* parent = nullptr);

    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);
    bool Checked() const { return m_Checked; }
    void setChecked(bool checked);
    QString ShowText() const { return m_ShowText; }
    void setShowText(const QString& text);
    QString HideLabels() const { return m_HideLabels; }
    void setHideLabels(const QString& text);
    int LabelsWidth() const { return m_LabelsWidth; }
    void setLabelsWidth(int width);

    void layoutParts();
    int autoSizeWidth() const;

    TPanelBase* switchPanel = nullptr;
    platform::TLabel* SeparatePanel = nullptr;
    platform::TLabel* Labels = nullptr;
    platform::TShape* ShapeLeft = nullptr;
    platform::TShape* ShapeRight = nullptr;
    platform::TLabel* switchLabel = nullptr;
    platform::TShape* ShapeMiddle = nullptr;
    platform::TShape* ShapeUp = nullptr;

    int switchWidth = 74;
    int knobSize = 30;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_ColorStyle, m_ShowText;
    QString m_HideLabels = QStringLiteral("0");
    bool m_Checked = false;
    int m_LabelsWidth = 40;
};

// A one-line tag whose ground comes from a colour style.
class TJTag : public platform::TLabel {
    Q_OBJECT
public:
    explicit TJTag(platform::Owner* owner, QWidget* parent = nullptr);

    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);
    QString FontSize() const { return m_FontSize; }
    void setFontSize(const QString& px);
    int autoSizeWidth() const;

private:
    QString m_ColorStyle, m_FontSize;
};

// A tool-bar separator: a stretched picture, horizontal or vertical.
class TJSeparator : public platform::TImage {
    Q_OBJECT
public:
    explicit TJSeparator(platform::Owner* owner, QWidget* parent = nullptr);

    QString SeparatorType() const { return m_SeparatorType; }
    // Loads the picture of the type; a missing picture file throws to the caller.
    void setSeparatorType(const QString& type);

private:
    QString m_SeparatorType;
};
