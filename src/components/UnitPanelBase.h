#pragma once
#include "platform/controls.h"
#include "platform/stdctrls.h"
#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// Bootstrap colour-scheme names of BackcolorType, in their order.
extern const std::array<const char*, 23> TBackcolorTypeNames;
// The colour text of a scheme name ("" for "default" and for names outside the set).
QString backcolorTypeColorText(const QString& name);
// The point size of a FontSize property: a pixel size in a text, empty for the project's
// default size; nothing for any other text.
std::optional<int> fontSizePoints(const QString& px);

// The panel most canvas components derive from: four edge lines standing for the
// CSS border, a background colour and a background picture in the CSS repeat modes.
class TPanelBase : public platform::TPanel {
    Q_OBJECT
public:
    explicit TPanelBase(platform::Owner* owner, QWidget* parent = nullptr);
    ~TPanelBase() override;

    bool LineVisible() const { return m_LineVisible; }
    void setLineVisible(bool v);
    bool LineVisibleLeft() const { return m_LineVisibleLeft; }
    void setLineVisibleLeft(bool v);
    bool LineVisibleRight() const { return m_LineVisibleRight; }
    void setLineVisibleRight(bool v);
    bool LineVisibleTop() const { return m_LineVisibleTop; }
    void setLineVisibleTop(bool v);
    bool LineVisibleBottom() const { return m_LineVisibleBottom; }
    void setLineVisibleBottom(bool v);

    int LineWidth() const { return m_LineWidth; }
    void setLineWidth(int w);
    int LineWidthLeft() const { return m_LineWidthLeft; }
    void setLineWidthLeft(int w);
    int LineWidthRight() const { return m_LineWidthRight; }
    void setLineWidthRight(int w);
    int LineWidthTop() const { return m_LineWidthTop; }
    void setLineWidthTop(int w);
    int LineWidthBottom() const { return m_LineWidthBottom; }
    void setLineWidthBottom(int w);

    platform::TColor LineColor() const { return m_LineColor; }
    void setLineColor(platform::TColor c);
    QString LineType() const { return m_LineType; }
    void setLineType(const QString& type);

    QString image() const { return m_image; }
    void setImage(const QString& fileName);
    QString backgroundRepeat() const { return m_backgroundRepeat; }
    void setBackgroundRepeat(const QString& mode);
    QString backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QString& text);
    QString BackcolorType() const { return m_BackcolorType; }
    void setBackcolorType(const QString& name);

    // Shows a change at once.
    void paintBackground();
    // Loads `image` into the holder of its format; failures go to the error log (352).
    void loadBackgroundPicture();
    // Reads `file` into the holder that `name`'s extension picks; false for an unknown extension.
    bool loadPictureHolder(const QString& name, const QString& file);
    void onResizeSelf() { needsRepaint = true; }
    // Raises the edge lines above every other child, left, top, right, bottom; nothing is
    // raised (or repainted) when they already stand on top in that order.
    void raiseEdgeLines();
    // The same for lines still painted, which stay so: they then stand above every child
    // there is now, are painted over those they meet, and are made there when needed.
    void liftEdgeLines();

    // The edge lines. A panel paints them itself, under its children (over children sent
    // below them, through one shaped widget), until something needs them as controls: a
    // child docked to a side, a caller asking for one, or a raise. They are then made in
    // the place among the children they would have had if made with the panel.
    platform::TPanel* lineLeft() { return edgeLine(sideLeft); }
    platform::TPanel* lineRight() { return edgeLine(sideRight); }
    platform::TPanel* lineTop() { return edgeLine(sideTop); }
    platform::TPanel* lineBottom() { return edgeLine(sideBottom); }
    // True once the edge lines stand as controls.
    bool edgeLinesMade() const { return !m_lines[sideLeft].control.isNull(); }
    // The scroll bars are made on first need, as most panels never show one; a bar made
    // late takes the place among the children it would have had if made with the panel.
    platform::TScrollBar* verticalScrollBar();
    platform::TScrollBar* horizontalScrollBar();
    // Shows or hides a bar; hiding a bar never made makes none.
    void setVerticalScrollBarVisible(bool visible);
    void setHorizontalScrollBarVisible(bool visible);

    // One holder per accepted picture format, in the order JPEG, BMP, GIF, PNG, WMF, icon, EMF.
    struct PictureHolder {
        const char* format; // image reader format; null for the metafiles, which cannot be read here
        QImage picture;
    };
    // The holders are made with the first picture: most panels never hold one.
    PictureHolder& pictureHolder(size_t index);
    const QImage* backgroundGraphic = nullptr; // the holder last loaded, or none
    QImage offscreenBitmap;
    bool needsRepaint = true;
    platform::TColor defaultLineColor = 0xFFCD9B;
    platform::TColor noLineColor = 0xD2D2D2;
    QString partRole;

    // Runs after every resize; subclasses put their part layout here in place of onResizeSelf.
    std::function<void()> OnResize;

    QRect alignRect() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childControlChanged(platform::TControl* child, QEvent::Type type) override;
    // Draws the background as Paint does; own-drawn subclasses call it or replace it.
    void drawBackground(QPainter& painter);

private:
    friend class PanelPartPlace;
    friend class EdgeLineOverlay;
    enum Side { sideLeft, sideRight, sideTop, sideBottom };
    // An edge line: its control once made, else the state the panel paints.
    struct EdgeLine {
        QPointer<platform::TPanel> control;
        QRect bounds;
        platform::TColor colour = 0;
        bool visible = true;
    };
    platform::TPanel* edgeLine(Side side);
    void makeEdgeLines();
    // The painted lines' bounds for the panel's size, into `bounds` when given, and the area they leave.
    QRect paintedLinesArea(std::array<QRect, 4>* bounds) const;
    void dockPaintedLines();
    void paintEdgeLines(QPaintDevice* on);
    // One widget painting the lines above children sent below them, while they are not
    // controls; made once such a child meets a painted line.
    void placeLineOverlay();
    void childChanged(QWidget* child);
    bool meetsLines(const QWidget* child) const;
    bool loweredChildMeetsLines() const;
    void shapeLineOverlay();
    void showLine(Side side, bool visible);
    void sizeLine(Side side, int size);
    void colourLines(platform::TColor c);
    bool hasImageFile() const;
    platform::TScrollBar* makeScrollBar(Qt::Orientation orientation);

    std::unique_ptr<std::array<PictureHolder, 7>> m_pictureHolders;
    std::array<EdgeLine, 4> m_lines;
    bool m_makingLines = false;
    QPointer<QWidget> m_lineOverlay;
    QSize m_backgroundFor{-1, -1}; // size the background was last drawn for
    platform::TScrollBar* m_verticalScrollBar = nullptr;
    platform::TScrollBar* m_horizontalScrollBar = nullptr;
    QObject* m_scrollBarPlace = nullptr; // the first child: lines and bars are made right above it
    QObject* m_linePlace = nullptr;      // once painted lines were lifted: they stand right above it
    QObject* linePlace() const { return m_linePlace ? m_linePlace : m_scrollBarPlace; }

    bool m_LineVisible = true, m_LineVisibleLeft = true, m_LineVisibleRight = true, m_LineVisibleTop = true,
         m_LineVisibleBottom = true;
    int m_LineWidth = 0, m_LineWidthLeft = 1, m_LineWidthRight = 1, m_LineWidthTop = 1, m_LineWidthBottom = 1;
    platform::TColor m_LineColor = 0xFFCD9B;
    QString m_image, m_backgroundRepeat, m_backgroundColor;
    QString m_LineType = QStringLiteral("solid");
    QString m_BackcolorType;
};
