/*
 * Builds the main window's controls and runs its panes, component list and tab strip. createPanes
 * has to come first, since the other methods use the widgets it stores in the window's members. A
 * pane is folded by setting its width to 0, the toggles read the state back from that width, and a
 * floating button restores it. The component list is a tree made from the current page's XML; a
 * stamp and a snapshot kept as properties on the tree tell whether it must be made again. The
 * tree's signals are blocked while it is filled or follows the canvas, so neither selects a
 * component.
 */
#include "drop/palettedrag.h"
#include "layout/layoutSupport.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include "platform/xmlchanges.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <functional>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Runs its action when a key is released on the watched widget.
class PaletteKeyUp : public QObject {
public:
    PaletteKeyUp(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched);
        // A held key sends repeated release events; skipping them runs the action once for each
        // real release.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

// A bar that resizes the pane beside it by dragging, as the form's splitters did:
// the pane keeps a fixed size that the fold commands also set.
class SplitterBar : public QWidget {
public:
    // The sign tells on which side the pane lies: +1 for a pane left of or above the bar, which
    // grows as the mouse goes right or down, and -1 for a pane on the right, which grows as the
    // mouse goes left.
    SplitterBar(Qt::Orientation resizes, QWidget* target, int sign, QWidget* parent)
        : QWidget(parent), m_orientation(resizes), m_target(target), m_sign(sign)
    {
        setCursor(resizes == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Global positions, because the bar moves along with the pane it resizes and positions
        // relative to the bar would shift during the drag.
        m_start = e->globalPosition().toPoint();
        m_startSize = m_orientation == Qt::Horizontal ? m_target->width() : m_target->height();
        m_dragging = e->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_dragging)
            return;
        const QPoint d = e->globalPosition().toPoint() - m_start;
        // Counted from the size at the press, so that clamping does not add up over many moves. A
        // right pane of 200 dragged 30 to the left gives 200 + (-1) * (-30) = 230. The lower bound
        // 1 keeps a drag from reaching 0, the width that folding uses.
        const int size = qMax(1, m_startSize + m_sign * (m_orientation == Qt::Horizontal ? d.x() : d.y()));
        if (m_orientation == Qt::Horizontal)
            m_target->setFixedWidth(size);
        else
            m_target->setFixedHeight(size);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    Qt::Orientation m_orientation;
    QWidget* m_target;
    int m_sign;
    QPoint m_start;
    int m_startSize = 0;
    bool m_dragging = false;
};

// The tab area: the strip scrolls under a button panel kept at the right edge.
class TabControlPanel : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* sheet = nullptr;
    QWidget* buttons = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (buttons)
            buttons->move(width() - buttons->width(), 0);
        // The sheet is only ever widened here, because one wider than the panel is scrolled under
        // the buttons. In a panel of 600 a sheet of 0 becomes 600, and one of 900 stays 900.
        if (sheet)
            sheet->resize(qMax(sheet->width(), width()), height());
    }
};

// The ground of the canvas, white where no page form covers it. It paints itself rather
// than through its palette: a palette of its own would be inherited by the page forms on
// it, and every widget made on a page would take that palette as a change of its own.
class CanvasGround : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), Qt::white); }
};

// Callers cast layout() to QHBoxLayout to add a stretch, so the layout type made here has to stay.
// A plain child widget paints its palette's window colour only with autoFillBackground on, hence
// both settings for a coloured header.
QWidget* headerPanel(const QString& name, QWidget* parent, bool coloured)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedHeight(20);
    if (coloured) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(0xF4, 0xF3, 0xEA));
        w->setPalette(p);
    }
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(2, 0, 1, 0);
    l->setSpacing(1);
    return w;
}

QToolButton* speedButton(const QString& name, QWidget* parent, int w, int h)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // A width or height of 0 leaves the button to its size hint, which the mode buttons need
    // because their width follows their text.
    if (w > 0 && h > 0)
        b->setFixedSize(w, h);
    return b;
}

QWidget* namedPanel(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

void noMargins(QBoxLayout* l)
{
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
}

using platform::childTextOf;

} // namespace

// ---- the window's controls ----

void TFormMain::createPanes()
{
    // Once; the tool bar made below asks for the band it lives in.
    if (CoolBar)
        return;
    readToolPicturesAhead();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("FormMainClient"));
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    noMargins(column);

    CoolBar = namedPanel(QStringLiteral("CoolBar"), client);
    CoolBar->setFixedHeight(28);
    noMargins(new QHBoxLayout(CoolBar));
    column->addWidget(CoolBar);

    auto* body = namedPanel(QStringLiteral("PanelBody"), client);
    auto* row = new QHBoxLayout(body);
    noMargins(row);
    column->addWidget(body, 1);

    // Left pane: page tree or component list under a header.
    PanelLeft = namedPanel(QStringLiteral("PanelLeft"), body);
    PanelLeft->setFixedWidth(leftPaneOpenWidth);
    auto* left = new QVBoxLayout(PanelLeft);
    noMargins(left);
    Panel1 = headerPanel(QStringLiteral("Panel1"), PanelLeft, true);
    LabelPage = new QLabel(getLangText(QStringLiteral("页面"), 10077), Panel1);
    LabelPage->setObjectName(QStringLiteral("LabelPage"));
    SpeedButtonShowPageTree = speedButton(QStringLiteral("SpeedButtonShowPageTree"), Panel1, 20, 18);
    Panel1->layout()->addWidget(LabelPage);
    static_cast<QHBoxLayout*>(Panel1->layout())->addStretch(1);
    Panel1->layout()->addWidget(SpeedButtonShowPageTree);
    left->addWidget(Panel1);
    // Both trees share the place under the header and start hidden. pageTreeShow and
    // ComponentListShow each hide the other tree, and togglePageTreePane tests TreeView to decide
    // between showing the page tree and folding the pane.
    TreeView = new QTreeWidget(PanelLeft);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->hide();
    TreeViewList = new QTreeWidget(PanelLeft);
    TreeViewList->setObjectName(QStringLiteral("TreeViewList"));
    TreeViewList->setHeaderHidden(true);
    TreeViewList->hide();
    left->addWidget(TreeView, 1);
    left->addWidget(TreeViewList, 1);
    // With both trees hidden this spacer takes the free height and holds the header at the top; a
    // shown tree has stretch 1 and takes that height instead.
    left->addStretch(0);
    row->addWidget(PanelLeft);

    SplitterLeft = new SplitterBar(Qt::Horizontal, PanelLeft, +1, body);
    SplitterLeft->setObjectName(QStringLiteral("SplitterLeft"));
    SplitterLeft->setFixedWidth(8);
    row->addWidget(SplitterLeft);

    // Middle: tab strip above the page area.
    Panel = namedPanel(QStringLiteral("Panel"), body);
    auto* middle = new QVBoxLayout(Panel);
    noMargins(middle);
    auto* tabs = new TabControlPanel(Panel);
    tabs->setObjectName(QStringLiteral("PanelTabControl"));
    tabs->setFixedHeight(24);
    PanelTabControl = tabs;
    // The sheet is made before the button panel: later siblings lie on top, so the scroll buttons
    // cover the tabs that run under them.
    PanelTabSheet = namedPanel(QStringLiteral("PanelTabSheet"), tabs);
    PanelTabSheet->setGeometry(0, 0, 0, 24);
    PanelTabControlButton = namedPanel(QStringLiteral("PanelTabControlButton"), tabs);
    PanelTabControlButton->setFixedSize(43, 24);
    SpeedButtonPageLeft = speedButton(QStringLiteral("SpeedButtonPageLeft"), PanelTabControlButton, 18, 18);
    SpeedButtonPageRight = speedButton(QStringLiteral("SpeedButtonPageRight"), PanelTabControlButton, 18, 18);
    SpeedButtonPageLeft->setArrowType(Qt::LeftArrow);
    SpeedButtonPageRight->setArrowType(Qt::RightArrow);
    SpeedButtonPageLeft->move(3, 3);
    SpeedButtonPageRight->move(22, 3);
    tabs->sheet = PanelTabSheet;
    tabs->buttons = PanelTabControlButton;
    middle->addWidget(PanelTabControl);
    PanelPage = new CanvasGround(Panel);
    PanelPage->setObjectName(QStringLiteral("PanelPage"));
    middle->addWidget(PanelPage, 1);
    row->addWidget(Panel, 1);

    // Right pane: palette above the property area.
    PanelRight = namedPanel(QStringLiteral("PanelRight"), body);
    // Added to the row before its pane, so the bar lies on the pane's left and needs the sign -1.
    // The pane is still created first, because the bar takes it as its target.
    SplitterRight = new SplitterBar(Qt::Horizontal, PanelRight, -1, body);
    SplitterRight->setObjectName(QStringLiteral("SplitterRight"));
    SplitterRight->setFixedWidth(8);
    row->addWidget(SplitterRight);
    PanelRight->setFixedWidth(rightPaneOpenWidth);
    auto* right = new QVBoxLayout(PanelRight);
    noMargins(right);
    Panel3 = headerPanel(QStringLiteral("Panel3"), PanelRight, true);
    SpeedButtonNormal = speedButton(QStringLiteral("SpeedButtonNormal"), Panel3, 0, 0);
    SpeedButtonFrame = speedButton(QStringLiteral("SpeedButtonFrame"), Panel3, 0, 0);
    SpeedButtonGroup = speedButton(QStringLiteral("SpeedButtonGroup"), Panel3, 0, 0);
    SpeedButtonCustom = speedButton(QStringLiteral("SpeedButtonCustom"), Panel3, 0, 0);
    const QList<std::pair<QToolButton*, QString>> modes = {{SpeedButtonNormal, QStringLiteral("常规")},
                                                           {SpeedButtonFrame, QStringLiteral("框架")},
                                                           {SpeedButtonGroup, QStringLiteral("组合组件")},
                                                           {SpeedButtonCustom, QStringLiteral("自定义")}};
    // Auto-exclusive buttons under one parent act as a radio group, so one mode stays checked once
    // Normal is set below. Other methods read the palette mode from isChecked on these buttons.
    for (const auto& [button, text] : modes) {
        button->setText(text);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedHeight(18);
        Panel3->layout()->addWidget(button);
    }
    SpeedButtonNormal->setChecked(true);
    static_cast<QHBoxLayout*>(Panel3->layout())->addStretch(1);
    SpeedButtonComponentLeftRight = speedButton(QStringLiteral("SpeedButtonComponentLeftRight"), Panel3, 20, 18);
    Panel3->layout()->addWidget(SpeedButtonComponentLeftRight);
    right->addWidget(Panel3);
    ListViewComponent = new QListWidget(PanelRight);
    ListViewComponent->setObjectName(QStringLiteral("ListViewComponent"));
    ListViewComponent->setViewMode(QListView::ListMode);
    ListViewComponent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list has a fixed height and PanelProperty takes the rest. togglePropertyArea and
    // togglePaletteArea go back to the same 261, so a change here has to be made there too.
    ListViewComponent->setFixedHeight(261);
    palettedrag::install(ListViewComponent);
    // A click or a released key on an entry shows its composite gallery in group mode; a
    // new selection redraws the preview window.
    connect(ListViewComponent, &QListWidget::itemClicked, this, [this] { openGroupWin(QString()); });
    ListViewComponent->installEventFilter(new PaletteKeyUp(ListViewComponent, [this] { openGroupWin(QString()); }));
    connect(ListViewComponent, &QListWidget::itemSelectionChanged, this, [this] { showPalettePreview(); });
    right->addWidget(ListViewComponent);
    SplitterRight_Middle = new SplitterBar(Qt::Vertical, ListViewComponent, +1, PanelRight);
    SplitterRight_Middle->setObjectName(QStringLiteral("SplitterRight_Middle"));
    SplitterRight_Middle->setFixedHeight(3);
    right->addWidget(SplitterRight_Middle);
    Panel4 = headerPanel(QStringLiteral("Panel4"), PanelRight, false);
    LabelPropert = new QLabel(getLangText(QStringLiteral("属性"), 10075), Panel4);
    LabelPropert->setObjectName(QStringLiteral("LabelPropert"));
    SpeedButtonShowLabel = speedButton(QStringLiteral("SpeedButtonShowLabel"), Panel4, 0, 0);
    SpeedButtonShowLabel->hide();
    SpeedButtonPropertUpDown = speedButton(QStringLiteral("SpeedButtonPropertUpDown"), Panel4, 20, 18);
    SpeedButtonComponentUpDown = speedButton(QStringLiteral("SpeedButtonComponentUpDown"), Panel4, 20, 18);
    Panel4->layout()->addWidget(LabelPropert);
    static_cast<QHBoxLayout*>(Panel4->layout())->addStretch(1);
    Panel4->layout()->addWidget(SpeedButtonShowLabel);
    Panel4->layout()->addWidget(SpeedButtonPropertUpDown);
    Panel4->layout()->addWidget(SpeedButtonComponentUpDown);
    right->addWidget(Panel4);
    PanelProperty = namedPanel(QStringLiteral("PanelProperty"), PanelRight);
    noMargins(new QVBoxLayout(PanelProperty));
    right->addWidget(PanelProperty, 1);
    row->addWidget(PanelRight);

    auto setGlyph = [this](QToolButton* b, const char* file) {
        const QString path = appPath + QLatin1String(file);
        b->setProperty("glyph", path);
        if (const QPixmap picture = startup::windowPicture(*this, path); !picture.isNull())
            b->setIcon(QIcon(picture));
    };
    setGlyph(SpeedButtonPropertUpDown, "images\\up.bmp");
    setGlyph(SpeedButtonComponentUpDown, "images\\down.bmp");

    // Restore buttons float over the client area while their pane is folded.
    BitBtnShowPageTree = speedButton(QStringLiteral("BitBtnShowPageTree"), client, 14, 19);
    BitBtnShowPageTree->setAutoRaise(false);
    BitBtnShowPageTree->setArrowType(Qt::RightArrow);
    BitBtnShowPageTree->hide();
    BitBtnComponentLeftRight = speedButton(QStringLiteral("BitBtnComponentLeftRight"), client, 14, 19);
    BitBtnComponentLeftRight->setAutoRaise(false);
    BitBtnComponentLeftRight->setArrowType(Qt::LeftArrow);
    BitBtnComponentLeftRight->hide();

    NLogin = new QAction(getLangText(QStringLiteral("登录"), 10610), this);
    NLogin->setObjectName(QStringLiteral("NLogin"));
    // Neither timer is started here and neither is single-shot: once started, each goes on firing,
    // every 10 seconds and every half second, until it is stopped.
    TimerAutoLogin = new QTimer(this);
    TimerAutoLogin->setObjectName(QStringLiteral("TimerAutoLogin"));
    TimerAutoLogin->setInterval(10000);
    connect(TimerAutoLogin, &QTimer::timeout, this, &TFormMain::TimerAutoLoginTimer);
    TimerShowPreview = new QTimer(this);
    TimerShowPreview->setObjectName(QStringLiteral("TimerShowPreview"));
    TimerShowPreview->setInterval(500);
    connect(TimerShowPreview, &QTimer::timeout, this, &TFormMain::TimerShowPreviewTimer);

    connect(SpeedButtonShowPageTree, &QToolButton::clicked, this, &TFormMain::togglePageTreePane);
    connect(BitBtnShowPageTree, &QToolButton::clicked, this, &TFormMain::BitBtnShowPageTreeClick);
    connect(SpeedButtonComponentLeftRight, &QToolButton::clicked, this, &TFormMain::toggleRightPane);
    connect(BitBtnComponentLeftRight, &QToolButton::clicked, this, &TFormMain::BitBtnComponentLeftRightClick);
    connect(SpeedButtonPropertUpDown, &QToolButton::clicked, this, &TFormMain::togglePropertyArea);
    connect(SpeedButtonPageLeft, &QToolButton::clicked, this, &TFormMain::scrollTabsLeft);
    connect(SpeedButtonPageRight, &QToolButton::clicked, this, &TFormMain::scrollTabsRight);
    connect(SpeedButtonComponentUpDown, &QToolButton::clicked, this, &TFormMain::togglePaletteArea);
    connect(TreeViewList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { selectFromComponentList(current); });
    // The menus and the tool bar lay out no text: they are made while the font
    // configuration may still be read beside them.
    createMainMenu();

    // The window's first text laid out.
    startup::Preload::awaitFontConfiguration();
    EditPageKeyDown = new QLineEdit(client);
    EditPageKeyDown->setObjectName(QStringLiteral("EditPageKeyDown"));
    // Zero-sized instead of hidden, because a hidden widget cannot take the keyboard focus.
    EditPageKeyDown->setGeometry(0, 0, 0, 0);
    // Where the focus chain has always had it: after the restore buttons.
    QWidget::setTabOrder(BitBtnComponentLeftRight, EditPageKeyDown);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // Each name carries the index by which setStatusText and statusText search; an index without a
    // panel drops the text or reads as empty.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        panel->setFixedWidth(i == 0 ? 300 : 50);
        StatusBar->addWidget(panel);
    }
    setStatusBar(StatusBar);
}

void TFormMain::setStatusText(int panel, const QString& text)
{
    if (!StatusBar)
        return;
    if (auto* label = StatusBar->findChild<QLabel*>(QStringLiteral("StatusBarPanel%1").arg(panel)))
        label->setText(text);
}

QString TFormMain::statusText(int panel) const
{
    auto* label = StatusBar ? StatusBar->findChild<QLabel*>(QStringLiteral("StatusBarPanel%1").arg(panel)) : nullptr;
    return label ? label->text() : QString();
}

// ---- folding the panes ----

namespace {

// Top of the middle area in the client area: below the tool bar band when it shows.
int panelTop(const TFormMain* w)
{
    // isHidden is right even while the main window itself is not on screen, when isVisible would
    // be false. A shown band of 28 gives 28, which puts the restore buttons at 29; with the band
    // hidden they stand at 1.
    return w->CoolBar && !w->CoolBar->isHidden() ? w->CoolBar->height() : 0;
}

// The right restore button sits one pixel inside the client area's right edge
// (the old window measured its width with the frame).
int rightRestoreLeft(const TFormMain* w)
{
    // In a client area 1000 wide, the button of 14 goes to 1000 - 14 - 1 = 985. The value holds
    // for the width at the moment of the call.
    return w->centralWidget()->width() - w->BitBtnComponentLeftRight->width() - 1;
}

void openLeft(TFormMain* w)
{
    w->PanelLeft->setFixedWidth(w->leftPaneOpenWidth);
    w->SplitterLeft->setFixedWidth(8);
    w->BitBtnShowPageTree->hide();
}

// The pane is not hidden but set to width 0, since the toggles read the state from that width. The
// splitter goes as well, or a drag on it could bring part of the pane back. raise() keeps the
// button above the siblings it overlaps in the client area.
void foldLeft(TFormMain* w)
{
    w->PanelLeft->setFixedWidth(0);
    w->SplitterLeft->setFixedWidth(0);
    w->BitBtnShowPageTree->move(0, panelTop(w) + 1);
    w->BitBtnShowPageTree->show();
    w->BitBtnShowPageTree->raise();
}

void openRight(TFormMain* w)
{
    w->PanelRight->setFixedWidth(w->rightPaneOpenWidth);
    w->SplitterRight->setFixedWidth(8);
    w->BitBtnComponentLeftRight->hide();
}

void foldRight(TFormMain* w)
{
    w->PanelRight->setFixedWidth(0);
    w->SplitterRight->setFixedWidth(0);
    w->BitBtnComponentLeftRight->move(rightRestoreLeft(w), panelTop(w) + 1);
    w->BitBtnComponentLeftRight->show();
    w->BitBtnComponentLeftRight->raise();
}

void setGlyph(TFormMain* w, QToolButton* button, const QString& file)
{
    const QString path = w->appPath + file;
    button->setProperty("glyph", path);
    // A missing file clears the icon, so the button does not go on showing the picture of the
    // previous state.
    button->setIcon(platform::fs::fileExists(path) ? QIcon(TFormMain::readPicture(path)) : QIcon());
}

} // namespace

void TFormMain::toggleWholePage()
{
    guarded(11, [&] {
        // Opens only when both panes are below their open width; otherwise both are folded, even
        // if one was folded already. A pane dragged narrower counts as folded: with open widths of
        // 200 and both panes dragged to 150, the command widens them to 200.
        if (PanelLeft->width() < leftPaneOpenWidth && PanelRight->width() < rightPaneOpenWidth) {
            openLeft(this);
            openRight(this);
        } else {
            foldLeft(this);
            foldRight(this);
        }
    });
}

void TFormMain::togglePageTreePane()
{
    guarded(12, [&] {
        // While the page tree is hidden, because the component list or nothing is shown, the
        // button brings the tree up. Only with the tree already there does it fold or unfold the
        // pane.
        if (TreeView->isHidden()) {
            pageTreeShow();
            return;
        }
        if (PanelLeft->width() < leftPaneOpenWidth)
            openLeft(this);
        else
            foldLeft(this);
    });
}

void TFormMain::toggleRightPane()
{
    guarded(13, [&] {
        if (PanelRight->width() < rightPaneOpenWidth)
            openRight(this);
        else
            foldRight(this);
    });
}

void TFormMain::toggleToolBar()
{
    // Flipped first, because panelTop reads the band's new state. The restore buttons lie in no
    // layout, so their height has to be corrected by hand; their x stays.
    CoolBar->setVisible(CoolBar->isHidden());
    BitBtnShowPageTree->move(BitBtnShowPageTree->x(), panelTop(this) + 1);
    BitBtnComponentLeftRight->move(BitBtnComponentLeftRight->x(), panelTop(this) + 1);
}

void TFormMain::togglePropertyArea()
{
    guarded(14, [&] {
        // Switches the list between 261 and 52, and PanelProperty takes up the difference. Here
        // "down" marks the low list, and any other value, an unset one included, counts as the
        // high one. The palette's own arrow is hidden while the list is low, so the two toggles
        // are not mixed.
        if (propertyAreaState != QLatin1String("down")) {
            ListViewComponent->setFixedHeight(52);
            setGlyph(this, SpeedButtonPropertUpDown, QStringLiteral("images\\down.bmp"));
            propertyAreaState = QStringLiteral("down");
            SpeedButtonComponentUpDown->hide();
        } else {
            ListViewComponent->setFixedHeight(261);
            setGlyph(this, SpeedButtonPropertUpDown, QStringLiteral("images\\up.bmp"));
            propertyAreaState = QStringLiteral("up");
            SpeedButtonComponentUpDown->show();
            SpeedButtonPropertUpDown->hide();
            SpeedButtonPropertUpDown->show();
        }
    });
}

void TFormMain::togglePaletteArea()
{
    guarded(15, [&] {
        // The reverse of propertyAreaState: "down" marks the usual height of 261, and any other
        // value counts as the grown list, which this click brings back to 261.
        if (paletteAreaState != QLatin1String("down")) {
            ListViewComponent->setFixedHeight(261);
            setGlyph(this, SpeedButtonComponentUpDown, QStringLiteral("images\\down.bmp"));
            paletteAreaState = QStringLiteral("down");
            SpeedButtonPropertUpDown->show();
        } else {
            // Leaves 100 for the rest of the pane: 20 for each of the two headers, 3 for the
            // splitter and 57 for the properties. A pane 700 high gives a list of 600, and one of
            // 80 gives 0 instead of a negative height. The height is fixed, so it does not follow
            // a later resize of the window.
            ListViewComponent->setFixedHeight(qMax(0, PanelRight->height() - 100));
            setGlyph(this, SpeedButtonComponentUpDown, QStringLiteral("images\\up.bmp"));
            paletteAreaState = QStringLiteral("up");
            SpeedButtonPropertUpDown->hide();
        }
    });
}

// ---- component list ----

void TFormMain::ComponentListShow()
{
    if (!TreeViewList->isHidden()) {
        pageTreeShow();
        return;
    }
    TreeViewList->show();
    // RefreshComponentList passes over a hidden tree, so the list may be behind the page by now
    // and is filled without comparing.
    fillComponentList();
    TreeView->hide();
    LabelPage->setText(getLangText(QStringLiteral("组件列表"), 10035));
}

void TFormMain::pageTreeShow()
{
    TreeViewList->hide();
    TreeView->show();
    LabelPage->setText(getLangText(QStringLiteral("页面"), 10077));
}

namespace {

// What the component list shows of a page: each entry's name, kind, parents and id, in
// order. The list is refilled only when this changes; it is kept on the list itself.
const char* const kListedEntries = "listedEntries";

// The raw texts, read without decoding: any change of what the list shows changes them.
QByteArray listedEntries(const platform::XmlDocument* document, int tab)
{
    // The document's address and the tab come first, so two pages with equal entries still give
    // different snapshots.
    QByteArray out = QByteArray::number(reinterpret_cast<quintptr>(document)) + '/' + QByteArray::number(tab);
    const platform::XmlNode root = document->documentElement();
    const pugi::xml_node componet = root.isNull() ? pugi::xml_node() : root.raw().child("componet");
    for (pugi::xml_node entry = componet.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element)
            continue;
        out += '\x1e';
        // Separators keep fields apart: 0x1e opens an entry, 0x1f a field and 0x1d a text node, so
        // "ab" with "c" gives other bytes than "a" with "bc". A missing field still leaves its
        // 0x1f. These five elements have to cover what fillComponentList and addComponentListNodes
        // read, or a change in the page would go unnoticed.
        for (const char* element : {"name", "type", "pareant", "ParentImageName", "htmlId"}) {
            out += '\x1f';
            for (pugi::xml_node t = entry.child(element).first_child(); t; t = t.next_sibling()) {
                out += '\x1d';
                out += t.value();
            }
        }
    }
    return out;
}

// When the listed entries were last found or made: the document and tab, and the tree's
// change counts. No node added or removed and no text set but the layout's geometry: the
// entries are as they were, without reading them.
const char* const kListedStamp = "listedStamp";

QByteArray listedStamp(const platform::XmlDocument* document, int tab)
{
    // Four 64-bit numbers taken as raw bytes, 32 in all. They are compared only with a stamp made
    // in the same run, so byte order does not matter.
    const quint64 stamp[] = {reinterpret_cast<quintptr>(document), static_cast<quint64>(tab),
                             platform::xmlStructureChanges(), layout::foreignTextChanges()};
    return QByteArray(reinterpret_cast<const char*>(stamp), sizeof stamp);
}

} // namespace

// Two tests, the cheap one first. An equal stamp ends the call without reading the entries. A
// changed stamp with equal entries, say after a text the list does not show, only renews the
// stamp, so that the next call is cheap again. A difference in the entries rebuilds the tree, and
// fillComponentList then stores both properties itself.
void TFormMain::RefreshComponentList()
{
    if (!TreeViewList || TreeViewList->isHidden() || currentTab < 0 || !XMLDocumentPage)
        return;
    const QByteArray stamp = listedStamp(XMLDocumentPage, currentTab);
    if (TreeViewList->property(kListedStamp).toByteArray() == stamp)
        return;
    if (TreeViewList->property(kListedEntries).toByteArray() != listedEntries(XMLDocumentPage, currentTab))
        fillComponentList();
    else
        TreeViewList->setProperty(kListedStamp, stamp);
}

void TFormMain::fillComponentList()
{
    if (currentTab < 0 || !XMLDocumentPage)
        return;
    TreeViewList->setProperty(kListedEntries, listedEntries(XMLDocumentPage, currentTab));
    TreeViewList->setProperty(kListedStamp, listedStamp(XMLDocumentPage, currentTab));
    // Filling is reading: it must not select anything.
    const QSignalBlocker blocker(TreeViewList);
    // clear() deletes the items that componentListNodes points to, so the map has to be emptied
    // with it. A leftover name would also count as listed already and be passed over.
    TreeViewList->clear();
    componentListNodes.clear();
    addComponentListNodes(QStringLiteral("jFormRoot"), QString());
    // Nodes hold names while the tree is built; they show htmlIds.
    QHash<QString, QString> htmlIds;
    for (const platform::XmlNode& entry : XMLDocumentPage->documentElement().findChild(QStringLiteral("componet")).children()) {
        const QString name = childTextOf(entry, QStringLiteral("name"));
        if (!htmlIds.contains(name))
            htmlIds.insert(name, childTextOf(entry, QStringLiteral("htmlId")));
    }
    // Has to wait until the whole tree stands, because each item's text is the key into htmlIds
    // and is overwritten here. selectFromComponentList later turns the shown htmlId back into a
    // name.
    for (QTreeWidgetItemIterator it(TreeViewList); *it; ++it)
        (*it)->setText(0, htmlIds.value((*it)->text(0)));
    TreeViewList->expandAll();
}

// Adds the children of one parent and, for containers and images, calls itself for theirs, so a
// parent's item exists before its children need it. Each call goes through all entries of the
// page, and siblings therefore stand in document order.
void TFormMain::addComponentListNodes(const QString& parentName, const QString& parentKind)
{
    const platform::XmlNode componet = XMLDocumentPage->documentElement().findChild(QStringLiteral("componet"));
    if (componet.isNull())
        return;
    // The underscore lets in names made of the parent's name and a suffix: for a parent Box1, the
    // values Box1 and Box1_2 belong, Box12 does not.
    const QString below = parentName + QLatin1Char('_');
    for (const platform::XmlNode& entry : componet.children()) {
        const QString name = childTextOf(entry, QStringLiteral("name"));
        const QString type = childTextOf(entry, QStringLiteral("type"));
        bool belongs;
        if (type == QLatin1String("TJHotRectangle") || type == QLatin1String("TJHotOval"))
            belongs = parentKind == QLatin1String("TJImages") && childTextOf(entry, QStringLiteral("ParentImageName")) == parentName;
        else {
            const QString pareant = childTextOf(entry, QStringLiteral("pareant"));
            belongs = pareant == parentName || pareant.startsWith(below);
        }
        // A name already listed is not listed again: a page whose component sits
        // inside itself would otherwise be walked without end.
        if (!belongs || componentListNodes.contains(name))
            continue;
        addComponentListNode(name, parentName);
        if (isContainer(type) || type == QLatin1String("TJImages"))
            addComponentListNodes(name, type);
    }
}

void TFormMain::addComponentListNode(const QString& name, const QString& parentName)
{
    // Stays null when the parent is not listed, and then nothing is added. Constructing the item
    // with the tree or a parent item also appends it there and hands over its ownership.
    QTreeWidgetItem* node = nullptr;
    if (parentName == QLatin1String("jFormRoot")) {
        node = new QTreeWidgetItem(TreeViewList, QStringList(name));
    } else if (QTreeWidgetItem* parent = componentListNodes.value(parentName)) {
        node = new QTreeWidgetItem(parent, QStringList(name));
    }
    if (node && !componentListNodes.contains(name))
        componentListNodes.insert(name, node);
}

void TFormMain::selectFromComponentList(QTreeWidgetItem* node)
{
    silently(false, [&] {
        if (!node || TreeViewList->currentItem() != node)
            return false;
        if (QWidget* component = getComponent(getNameByHtmlId(node->text(0))))
            selectComponent(component);
        return true;
    });
}

void TFormMain::syncComponentListSelection()
{
    silently(false, [&] {
        if (!TreeViewList || TreeViewList->isHidden() || selectedNames.isEmpty())
            return false;
        // Only the first selected component is followed. Its htmlId is used because
        // fillComponentList has replaced the names in the items, and the first match is taken.
        const QString htmlId = getHtmlId(selectedNames.first());
        for (QTreeWidgetItemIterator it(TreeViewList); *it; ++it) {
            if ((*it)->text(0) == htmlId) {
                // The list follows the canvas; it does not select back.
                const QSignalBlocker blocker(TreeViewList);
                TreeViewList->setCurrentItem(*it);
                return true;
            }
        }
        return false;
    });
}

// ---- tab strip buttons ----

void TFormMain::updateTabScrollButtons()
{
    guarded(16, [&] {
        const int b = PanelTabControlButton->x();
        const int w = tabStripEnd;
        // Four cases that exclude each other: the sheet is scrolled or not, and its tabs end
        // before the buttons or not. Take buttons at 557. Tabs of 500 at x = 0 hide them; tabs of
        // 800 at x = 0 allow only right; at -100 they end at 700 and allow both; at -300 they end
        // at 500 and allow only left.
        if (PanelTabSheet->x() >= 0 && b >= PanelTabSheet->x() + w)
            PanelTabControlButton->hide();
        if (PanelTabSheet->x() < 0 && b >= PanelTabSheet->x() + w) {
            PanelTabControlButton->show();
            SpeedButtonPageLeft->setEnabled(true);
            SpeedButtonPageRight->setEnabled(false);
        }
        if (PanelTabSheet->x() >= 0 && b < PanelTabSheet->x() + w) {
            PanelTabControlButton->show();
            SpeedButtonPageLeft->setEnabled(false);
            SpeedButtonPageRight->setEnabled(true);
        }
        if (PanelTabSheet->x() < 0 && b < PanelTabSheet->x() + w) {
            PanelTabControlButton->show();
            SpeedButtonPageLeft->setEnabled(true);
            SpeedButtonPageRight->setEnabled(true);
        }
    });
}

// ---- page documents of tabs ----

void TFormMain::freePageDocument(int tab)
{
    // The document is found by the name stored for the tab, and that name stays in tabDocNames
    // after the document is freed.
    if (tab < 0 || tab >= tabDocNames.size())
        return;
    if (QObject* document = findComponent(tabDocNames[tab]))
        freeObject(document);
}

// Drops the comments whose component is no longer on the page and writes the page. XMLDocumentPage
// has to be the document of currentTab, because the file name comes from that tab; otherwise
// another page's file would be overwritten.
void TFormMain::purgeOrphanComments()
{
    platform::XmlNode root = XMLDocumentPage->documentElement();
    QSet<QString> names;
    for (const platform::XmlNode& entry : root.child(QStringLiteral("componet")).children())
        names.insert(childTextOf(entry, QStringLiteral("name")));
    platform::XmlNode comments = root.child(QStringLiteral("comments"));
    // Backwards, because a removal shifts the comments after it: with number 3 gone the old 4
    // becomes 3, and a forward loop would miss it.
    for (int i = comments.childCount() - 1; i >= 0; --i) {
        const platform::XmlNode comment = comments.childAt(i);
        if (!names.contains(childTextOf(comment, QStringLiteral("commentName"))))
            comments.removeChild(comment);
    }
    const QString file = projectDir + QStringLiteral("pages\\") + tabPageFiles.value(currentTab);
    XMLDocumentPage->saveToFile(file);
    XMLDocumentPage->loadFromFile(file);
}
