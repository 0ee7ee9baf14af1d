#pragma once
#include "components/UnitPanelBase.h"
#include "platform/TStringList.h"
#include <QImage>
#include <array>
#include <memory>
#include <vector>

// A still picture of the tree the generated page shows: one row per item with tree
// lines, expand pictures, optional check boxes, an icon and the text. Drawn into the
// off-screen bitmap only when the repaint flag is set.
class TJTreeView : public TPanelBase {
    Q_OBJECT
public:
    explicit TJTreeView(platform::Owner* owner, QWidget* parent = nullptr);
    ~TJTreeView() override;

    QString ExpandLevel() const { return m_ExpandLevel; }
    void setExpandLevel(const QString& text);
    QString CheckStyle() const { return m_CheckStyle; }
    void setCheckStyle(const QString& text);

    // "level|text" per item, depth first; filled in place by the callers.
    TStringList& items() { return *m_items; }
    int expandDepth() const { return m_expandDepth; }
    int rowHeight() const { return m_rowHeight; }

    // Redraws the bitmap when the repaint flag is set and shows it.
    void paintItems();
    void loadPictures();

    enum Picture {
        pCheckNo, pLine, pPage, pOpen, pClose, pLeafFirst, pLeafLast, pLeafMiddle, pExpandFirst, pExpandLast,
        pExpandMiddle, pCollapseFirst, pCollapseLast, pCollapseMiddle, pictureCount
    };
    const QImage& picture(Picture p) const { return m_pictures[p]; }

    // Whether a later item of level g follows item i before a shallower one.
    bool continuesAtLevel(int i, int g) const;
    Picture connectorPicture(int i) const;
    Picture itemPicture(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> itemLevels() const;
    Picture connectorOf(const std::vector<int>& levels, int i) const;
    Picture iconOf(const std::vector<int>& levels, int i) const;
    void renderIfNeeded();

    QString m_ExpandLevel;
    QString m_CheckStyle = QStringLiteral("1");
    std::unique_ptr<TStringList> m_items;
    int m_expandDepth = 1;
    int m_rowHeight = 16;
    std::array<QImage, pictureCount> m_pictures;
};
