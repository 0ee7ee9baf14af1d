/*
 * Paints a tree from flat "level|text" rows into an off-screen bitmap and copies that bitmap to
 * the widget. Both paintItems() and paintEvent() go through renderIfNeeded(), which redraws when
 * needsRepaint is set or the size has changed. The property setters raise that flag without
 * painting, and an edit to items() shows once the flag is raised or the size changes. Tree
 * structure is not stored: children, siblings and connecting lines are worked out from the levels
 * of neighbouring rows, which must therefore be in depth-first order.
 */
#include "components/UnitTreeView.h"
#include "faces/program.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QPainter>

namespace {

// Indexed by TJTreeView::Picture, so the names must keep the order of that enum; a new picture
// goes at the same place in both.
const char* const pictureFiles[TJTreeView::pictureCount] = {
    "checkNo.png",        "treeLine.png",        "treepage.png",         "treeOpen.png",
    "treeClose.png",      "treeLeafFirst.png",   "treeLeafLast.png",     "treeLeafMiddle.png",
    "treeExpandFirst.png", "treeExpandLast.png", "treeExpandMiddle.png", "treeCollapseFirst.png",
    "treeCollapseLast.png", "treeCollapseMiddle.png"};

int levelOf(const QString& item)
{
    int level = 0;
    TFormFunction::strToInt(TFormFunction::nthField(item, QLatin1Char('|'), 1), level);
    return level;
}

} // namespace

TJTreeView::TJTreeView(platform::Owner* owner, QWidget* parent)
    : TPanelBase(owner, parent), m_items(std::make_unique<TStringList>())
{
    loadPictures();
}

TJTreeView::~TJTreeView() = default;

// Rows deeper than the resulting depth are skipped when drawing. "no" gives 1, "2" shows levels up
// to 2, and other text that is not an integer gives 9999, in effect the whole tree.
void TJTreeView::setExpandLevel(const QString& text)
{
    m_ExpandLevel = text;
    needsRepaint = true;
    if (text == QLatin1String("no"))
        m_expandDepth = 1;
    else if (TFormFunction::isInteger(text))
        m_expandDepth = text.trimmed().toInt();
    else
        m_expandDepth = 9999;
}

void TJTreeView::setCheckStyle(const QString& text)
{
    m_CheckStyle = text;
    needsRepaint = true;
    loadPictures();
}

void TJTreeView::loadPictures()
{
    const QString folder = (Program ? Program->appPath : QString()) + QStringLiteral("images\\");
    // One guard spans the loop, so an exception at one picture leaves those after it as they were.
    guarded(357, [&] {
        for (int p = 0; p < pictureCount; ++p)
            m_pictures[p] = platform::readPicture(folder + QLatin1String(pictureFiles[p]));
    });
}

std::vector<int> TJTreeView::itemLevels() const
{
    std::vector<int> levels;
    levels.reserve(m_items->Count());
    for (int i = 0; i < m_items->Count(); ++i)
        levels.push_back(levelOf(m_items->Strings(i)));
    return levels;
}

bool TJTreeView::continuesAtLevel(int i, int g) const
{
    for (int j = i + 1; j < m_items->Count(); ++j) {
        const int level = levelOf(m_items->Strings(j));
        if (level == g)
            return true;
        if (level < g)
            return false;
    }
    return false;
}

// Compares a row with the next one. With depth 2 and levels 1, 2, 3, row 0 gets pExpandLast (1 <
// 2), row 1 pCollapseMiddle (2 is not below 2), and row 2, being last, pLeafLast.
TJTreeView::Picture TJTreeView::connectorOf(const std::vector<int>& levels, int i) const
{
    if (i + 1 >= int(levels.size()))
        return pLeafLast;
    const int level = levels[i], next = levels[i + 1];
    if (next > level)
        return level < m_expandDepth ? pExpandLast : pCollapseMiddle;
    return next == level ? pLeafMiddle : pLeafLast;
}

TJTreeView::Picture TJTreeView::iconOf(const std::vector<int>& levels, int i) const
{
    if (i + 1 < int(levels.size()) && levels[i + 1] > levels[i])
        return levels[i] < m_expandDepth ? pOpen : pClose;
    return pPage;
}

TJTreeView::Picture TJTreeView::connectorPicture(int i) const
{
    return connectorOf(itemLevels(), i);
}

TJTreeView::Picture TJTreeView::itemPicture(int i) const
{
    return iconOf(itemLevels(), i);
}

void TJTreeView::renderIfNeeded()
{
    const int w = std::max(Width(), 1), h = std::max(Height(), 1);
    // A fresh QImage holds undefined pixels, so a new size forces a full redraw.
    if (offscreenBitmap.size() != QSize(w, h)) {
        offscreenBitmap = QImage(w, h, QImage::Format_RGB32);
        needsRepaint = true;
    }
    if (!needsRepaint)
        return;
    offscreenBitmap.fill(platform::toQColor(Color()));
    QPainter p(&offscreenBitmap);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(Qt::black);

    const std::vector<int> levels = itemLevels();
    const int n = int(levels.size());
    // continues[g]: an item of level g comes after the current one before any shallower
    // item; filled walking backwards so each row's lines cost no further scan.
    std::vector<std::vector<bool>> lines(n);
    {
        std::vector<bool> continues;
        for (int i = n - 1; i >= 0; --i) {
            const int level = levels[i];
            // Taken before this row updates the flags, so it covers later rows only. For levels 1,
            // 2, 2, 1 rows 1 and 2 both get a line at level 1, because the last row returns to it.
            if (level > 1)
                lines[i].assign(continues.begin(), continues.begin() + std::min<size_t>(continues.size(), level));
            if (level < 0)
                continue;
            if (int(continues.size()) <= level)
                continues.resize(level + 1, false);
            // A row cuts off deeper branches for the rows above it.
            for (size_t g = level + 1; g < continues.size(); ++g)
                continues[g] = false;
            continues[level] = true;
        }
    }
    const bool checks = m_CheckStyle == QLatin1String("0");
    const int pictureOffset = int(platform::roundHalfEven((m_rowHeight - 16) / 2.0));
    // With 16-pixel rows this is 0.5, rounded to the even 0.
    const int textOffset = int(platform::roundHalfEven((m_rowHeight - 15) / 2.0));
    int y = 3, drawn = 0;
    for (int i = 0; i < n; ++i) {
        const int level = levels[i];
        if (level > m_expandDepth)
            continue;
        int x = 3;
        const int top = y + pictureOffset;
        // One 18-pixel column per ancestor level, drawn or blank: a level 3 row has its connector
        // at 3 + 36 = 39.
        for (int g = 1; g <= level - 1; ++g) {
            if (g < int(lines[i].size()) && lines[i][g])
                p.drawImage(x, top, m_pictures[pLine]);
            x += 18;
        }
        p.drawImage(x, top, m_pictures[connectorOf(levels, i)]);
        x += 18;
        if (checks) {
            p.drawImage(x, top, m_pictures[pCheckNo]);
            x += 18;
        }
        p.drawImage(x, top, m_pictures[iconOf(levels, i)]);
        const QString& item = m_items->Strings(i);
        const qsizetype bar = item.indexOf(QLatin1Char('|'));
        const QString text = bar < 0 ? QString() : item.mid(bar + 1);
        p.drawText(QRect(x + 20, y + textOffset, std::max(0, w - x - 20), m_rowHeight), Qt::AlignLeft | Qt::AlignTop,
                   text);
        ++drawn;
        y += m_rowHeight;
    }
    // At height 256, 15 rows need 243 pixels and fit; 16 need 259 and bring the bar up.
    setVerticalScrollBarVisible(drawn * m_rowHeight + 3 > Height());
    needsRepaint = false;
}

void TJTreeView::paintItems()
{
    renderIfNeeded();
    update();
}

void TJTreeView::paintEvent(QPaintEvent*)
{
    renderIfNeeded();
    QPainter painter(this);
    painter.drawImage(0, 0, offscreenBitmap);
}
