#pragma once
#include "components/UnitPanelBase.h"
#include "platform/shape.h"
#include "platform/stdctrls.h"

class QMouseEvent;
class TTextShape;

// A picture of the chart type with the chart's title under it.
class TJChart : public TPanelBase {
    Q_OBJECT
public:
    explicit TJChart(platform::Owner* owner, QWidget* parent = nullptr);

    QString Types() const { return m_Types; }
    void setTypes(const QString& type);
    void fitPicture();
    // The picture file of a chart type; "" for other types.
    static QString pictureFile(const QString& type);

    platform::TImage* image = nullptr;
    platform::TLabel* labels = nullptr;
    int pictureWidth = 0, pictureHeight = 0; // natural size of the current picture

private:
    void loadPicture(const QString& file);
    QString m_Types;
};

class TJDatemenu : public TPanelBase {
    Q_OBJECT
public:
    explicit TJDatemenu(platform::Owner* owner, QWidget* parent = nullptr);
    void fitPicture();

    platform::TImage* image = nullptr;
};

// A pill-shaped number badge: two circles joined by a rectangle, the number on top.
class TJBadge : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJBadge(platform::Owner* owner, QWidget* parent = nullptr);

    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);
    QString Text() const { return m_Text; }
    void setText(const QString& text);
    void layoutParts();

    static constexpr int badgeHeight = 16;

    platform::TShape* ShapeLeft = nullptr;
    platform::TShape* ShapeRight = nullptr;
    platform::TShape* ShapeMiddle = nullptr;
    platform::TLabel* labels = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_ColorStyle, m_Text;
    bool m_laying = false;
};

// A mobile page: a title bar over a body that takes further components.
class TJWebview : public TPanelBase {
    Q_OBJECT
public:
    explicit TJWebview(platform::Owner* owner, QWidget* parent = nullptr);

    QString Title() const { return m_Title; }
    void setTitle(const QString& text);
    QString TitleIcon() const { return m_TitleIcon; }
    void setTitleIcon(const QString& path);
    void layoutParts();

    void titleMouseDown(QMouseEvent* event);
    void bodyMouseDown(QMouseEvent* event);
    void bodyMouseUp(QMouseEvent* event);
    void bodyMouseMove(QMouseEvent* event);

    TPanelBase* panelTop = nullptr;
    platform::TImage* ImageLeft = nullptr;
    platform::TImage* ImageRight = nullptr;
    platform::TLabel* labels = nullptr;
    TPanelBase* panel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_Title, m_TitleIcon;
};

// A font icon shown as a picture, with an optional badge in its top right corner.
class TJIconfont : public TPanelBase {
    Q_OBJECT
public:
    explicit TJIconfont(platform::Owner* owner, QWidget* parent = nullptr);

    QString FileName() const { return m_FileName; }
    void setFileName(const QString& path);
    QString FontSize() const { return m_FontSize; }
    void setFontSize(const QString& size);
    QString RowHieght() const { return m_RowHieght; }
    void setRowHieght(const QString& v) { m_RowHieght = v; }
    QString FontColor() const { return m_FontColor; }
    void setFontColor(const QString& v) { m_FontColor = v; }
    // Only kept for the page: unlike the base panel's, it does not colour the icon.
    QString backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QString& v) { m_backgroundColor = v; }
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& v) { m_ColorStyle = v; }
    QString Badge() const { return m_Badge; }
    void setBadge(const QString& v) { m_Badge = v; }
    QString BadgeColor() const { return m_BadgeColor; }
    void setBadgeColor(const QString& name);
    QString badgeColorText() const { return m_badgeColorText; }

    void layoutParts();

    platform::TImage* image = nullptr;
    TTextShape* textShape = nullptr;

private:
    QString m_FileName, m_FontSize, m_RowHieght, m_FontColor, m_backgroundColor, m_ColorStyle, m_Badge, m_BadgeColor;
    QString m_badgeColorText = QStringLiteral("#e0e0e0");
};

// The badge colour of a colour-style name in this project's framework; "" when the
// framework has none for it.
QString badgeColorText(const QString& name);
