/*
 * Lets the user pick a page template and creates a page from it, and holds a small prompt that
 * leads to the same kind of page. The categories in the tree come from model.xml, under the
 * element for the open project's frame. The current category decides which tiles are built, and
 * the picked tile leaves its template name in selectedModel. OK looks that name up again in the
 * current category to find the template file and its pictures. The tile list is made on first
 * show, not in the constructor, so handlers that use it check it for null.
 */
#include "settings/NewPage.h"
#include "components/UnitCallout.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "layout/mainLayout.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "settings/PageSizeGroup.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using platform::XmlNode;

namespace {

constexpr int kTileWidth = 232;
const QString kNormal = QStringLiteral("#FFFFFF");
const QString kHovered = QStringLiteral("#F7FAFD");
const QString kHoveredLine = QStringLiteral("#B8D6FB");
const QString kPicked = QStringLiteral("#D8E8FC");
const QString kPickedLine = QStringLiteral("#7DA2CE");

platform::TColor colour(const QString& html) { return TFormFunction::htmlColorToColor(html); }

QString appPath() { return Program ? Program->appPath : QString(); }

// appPath is joined without a separator, so it has to end in one. The same goes for projectDir
// when pictures and pages are written below.
QString previewFolder() { return appPath() + QStringLiteral("model\\preview\\"); }

// A header strip of the dialog: a light band with its caption on the left.
QWidget* header(QWidget* parent, QLabel*& label, int height)
{
    auto* band = new QFrame(parent);
    band->setFixedHeight(height);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF4, 0xF9));
    band->setPalette(pal);
    band->setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 0, 8, 0);
    // Handed back through the reference because the caption is set later, by initLanguage.
    label = new QLabel(band);
    row->addWidget(label);
    row->addStretch();
    return band;
}

QString childText(const XmlNode& node, const char* name) { return docread::subText(node, name); }

} // namespace

// ---- template list ----

TFormNewPageList::TFormNewPageList(TFormNewPage* dialog) : QScrollArea(dialog->Panel), m_dialog(dialog)
{
    setObjectName(QStringLiteral("FormNewPageList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(true);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(pal);
    // Without tracking, Qt sends mouse moves only while a button is held, and the hover look would
    // not follow the pointer. Tiles, pictures and captions need it for the same reason.
    m_content->setMouseTracking(true);
    m_content->installEventFilter(this);
    setWidget(m_content);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    // The parent is PanelAll and not the list, so the enlarged picture can lie over the tree and
    // the bottom row instead of being clipped to the scroll area.
    previewPanel = new TPanelBase(nullptr, dialog->PanelAll);
    previewPanel->setObjectName(QStringLiteral("FormNewPageList_previewPanel"));
    previewPanel->setLineWidth(4);
    previewPanel->setLineColor(colour(QStringLiteral("#1188FF")));
    previewPanel->setColor(platform::clWhite);
    previewPanel->setVisible(false);
    // This guard turns null when PanelAll has deleted the panel first, and deleting null does
    // nothing. The raw pointer would still hold the old address in the destructor.
    m_previewGuard = previewPanel;
    previewImage = new TJViewImage(nullptr, previewPanel);
    previewImage->setAutoSize(true);
    previewPanel->installEventFilter(this);
    previewImage->installEventFilter(this);
}

TFormNewPageList::~TFormNewPageList()
{
    // The preview lives on the dialog's PanelAll, outside this list.
    delete m_previewGuard.data();
}

// The colour is the only record of the pick, so kPicked must stay different from kNormal and
// kHovered.
bool TFormNewPageList::isPicked(const TJPanelView* tile) { return tile->Color() == colour(kPicked); }

// Height shrinks in proportion, with halves rounded to the even number: 300 x 450 becomes 200 x
// 300, and 400 x 301 gives 150.5 and so 200 x 150. Widths up to 200, zero included, return early
// and never reach the division.
QSize TFormNewPageList::pictureSize(const QSize& natural)
{
    if (natural.width() <= 200)
        return natural;
    return QSize(200, static_cast<int>(platform::roundHalfEven(natural.height() * 200.0 / natural.width())));
}

// Changes this one tile only. Callers reset the others themselves, which keeps at most one tile
// picked.
void TFormNewPageList::setLook(TJPanelView* tile, int look)
{
    tile->setColor(colour(look == 2 ? kPicked : look == 1 ? kHovered : kNormal));
    tile->setLineVisible(look != 0);
    if (look != 0)
        tile->setLineColor(colour(look == 2 ? kPickedLine : kHoveredLine));
}

// Looks one level up, which is enough because picture and caption are direct children of their
// tile. The preview button is such a child too, so eventFilter has to test for it before it calls
// this.
TJPanelView* TFormNewPageList::tileOf(QObject* object) const
{
    for (TJPanelView* tile : tiles)
        if (object == tile || object->parent() == tile)
            return tile;
    return nullptr;
}

void TFormNewPageList::fillModels()
{
    verticalScrollBar()->setValue(0);
    // The button is a child of a tile. It must go before the tiles do, or deleting its tile would
    // delete it as well and leave previewButton dangling.
    removePreviewButton();
    for (int i = static_cast<int>(tiles.size()) - 1; i >= 0; --i)
        delete tiles[i];
    tiles.clear();
    show();

    QTreeWidgetItem* node = m_dialog->TreeView->currentItem();
    const bool mui = OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI"));
    const int tileHeight = mui ? 392 : 232;
    int left = 12, top = 6, bottom = 0, count = 0;
    if (node) {
        const XmlNode category = m_dialog->categoryNode(node->text(0));
        const XmlNode models(category.raw().child("models"));
        for (const XmlNode& model : models.children()) {
            const QString name = childText(model, "name");
            const QString preview = childText(model, "preview");
            // The tile's hint is its data store: the mouse handlers split it at '|', taking field
            // 1 as the template name and field 2 as the preview file.
            const QString carried = name + QLatin1Char('|') + preview;
            auto* tile = new TJPanelView(nullptr, m_content);
            tile->setBounds(left, top, kTileWidth, tileHeight);
            tile->setLineWidth(1);
            setLook(tile, 0);
            tile->setHint(carried);
            tile->setMouseTracking(true);
            tile->installEventFilter(this);
            tiles.append(tile);
            // The first template starts out picked, so OK has one to use without a click on a
            // tile.
            if (tiles.size() == 1) {
                setLook(tile, 2);
                selectedModel = TFormFunction::nthField(carried, QLatin1Char('|'), 1);
            }
            const QString file = previewFolder() + preview;
            // Only a plain file name is accepted, so an entry in the index cannot lead out of the
            // preview folder. Otherwise the tile has just its caption.
            if (platform::fs::isBareName(preview) && platform::fs::fileExists(file)) {
                auto* picture = new TJViewImage(nullptr, tile);
                try {
                    picture->loadFromFile(file);
                    const QSize size = pictureSize(picture->Picture().size());
                    // The sizes differ only when pictureSize has shrunk a picture wider than 200;
                    // others are drawn unscaled.
                    picture->setStretch(size != picture->Picture().size());
                    // Centred across the tile, with its lower edge 31 above the tile's bottom. A
                    // 200 x 100 picture in a tile 232 high lands at x = 16, y = 101 and ends at
                    // 201, 10 above the caption.
                    picture->setBounds(static_cast<int>(platform::roundHalfEven((kTileWidth - size.width()) / 2.0)),
                                       tileHeight - 31 - size.height(), size.width(), size.height());
                    picture->setHint(carried);
                    picture->setMouseTracking(true);
                    picture->installEventFilter(this);
                } catch (const std::exception&) {
                    delete picture; // an unreadable preview shows as a missing one
                }
            }
            auto* caption = new TJColorLabel(nullptr, tile);
            caption->setCaption(name);
            // The label has to take the size of its text first, since the centring below reads its
            // width.
            caption->adjustBounds();
            // Chinese glyphs reach above the font's own ascent: a little room keeps their tops.
            caption->setLayout(platform::TTextLayout::tlCenter);
            // The caption starts 21 above the tile's bottom and its height is capped at 21, so the
            // added room cannot push it past the edge.
            caption->setBounds(static_cast<int>(platform::roundHalfEven((kTileWidth - caption->Width()) / 2.0)),
                               tileHeight - 21, caption->Width(), qMin(caption->Height() + 4, 21));
            caption->setHint(carried);
            caption->setMouseTracking(true);
            caption->installEventFilter(this);

            // Taken before the step to the next row, so that a full last row adds no empty one.
            // With tiles 232 high, the first three stand at x = 12, 254 and 496 and leave bottom
            // at 238; the fourth starts at x = 12, y = 248.
            bottom = top + tileHeight;
            if (++count % 3 == 0) {
                left = 12;
                top = top + tileHeight + 10;
            } else {
                left = left + kTileWidth + 10;
            }
        }
    }
    // The scroll area does not resize its content, so the size is set here: 12 + 3 * 242 = 738
    // wide. The height is at least that of the viewport, so that the blank space under a few tiles
    // still belongs to m_content and a move there ends the hover.
    m_content->resize(12 + 3 * (kTileWidth + 10), qMax(bottom + 6, viewport()->height()));
}

void TFormNewPageList::removePreviewButton()
{
    delete previewButton;
    // Cleared because tileMouseMove takes a null pointer as the sign to make a new button.
    previewButton = nullptr;
}

// Runs when the pointer is over the gaps between tiles, so no tile is hovered any more. The picked
// one keeps its look.
void TFormNewPageList::listMouseMove()
{
    setFocus();
    for (TJPanelView* tile : tiles)
        if (!isPicked(tile))
            setLook(tile, 0);
    removePreviewButton();
}

void TFormNewPageList::listMouseDown() { hideBigPreview(); }

void TFormNewPageList::tileMouseMove(TJPanelView* tile)
{
    setFocus();
    if (!isPicked(tile))
        setLook(tile, 1);
    // One button serves the whole list. When the pointer reaches another tile, the old button is
    // deleted and a new one is made on that tile.
    if (previewButton && previewButton->parentWidget() != tile)
        removePreviewButton();
    if (!previewButton) {
        previewButton = new TJViewImage(nullptr, tile);
        previewButton->setObjectName(QStringLiteral("FormNewPageList_buttonPreview"));
        previewButton->setVisible(false);
        previewButton->setHint(tile->Hint());
        // An icon that cannot be loaded is ignored; the button is still placed and still takes
        // clicks.
        try {
            previewButton->loadFromFile(appPath() + QStringLiteral("images\\previewIcon.png"));
        } catch (const std::exception&) {
        }
        previewButton->setBounds(kTileWidth - 32, 0, 16, 16);
        previewButton->setCursor(Qt::PointingHandCursor);
        previewButton->installEventFilter(this);
        previewButton->setVisible(true);
    }
    previewButton->raise();
    for (TJPanelView* other : tiles)
        if (other != tile && !isPicked(other))
            setLook(other, 0);
    const QString preview = TFormFunction::nthField(tile->Hint(), QLatin1Char('|'), 2);
    // Both paths are set on each move over a tile, the same call that puts the button there, so a
    // press on the button finds the paths of its own tile.
    previewPath = previewFolder() + preview;
    // Expects a name with one dot: "a.png" splits into "a" and "png" and gives "a_big.png".
    bigPreviewPath = previewFolder() + TFormFunction::nthField(preview, QLatin1Char('.'), 1) + QStringLiteral("_big.")
                     + TFormFunction::nthField(preview, QLatin1Char('.'), 2);
    // With both paths empty, showBigPreview returns without opening anything.
    if (!platform::fs::isBareName(preview))
        previewPath = bigPreviewPath = QString();
}

void TFormNewPageList::tileMouseDown(TJPanelView* tile, Qt::MouseButton button)
{
    setFocus();
    // Done before the button is checked, so a right or middle click closes the enlarged preview
    // too, without changing the pick.
    hideBigPreview();
    if (button != Qt::LeftButton)
        return;
    setLook(tile, 2);
    selectedModel = TFormFunction::nthField(tile->Hint(), QLatin1Char('|'), 1);
    // Unlike the hover handlers, this also resets a picked tile, which is how the former pick is
    // dropped.
    for (TJPanelView* other : tiles)
        if (other != tile)
            setLook(other, 0);
}

void TFormNewPageList::previewButtonMouseDown()
{
    // A press hides the panel only if it is showing this template's picture; if it shows another
    // template's, the picture is replaced. Visibility is tested as well because shownPreview keeps
    // its value after hiding.
    if (!previewPanel->Visible() || (shownPreview != bigPreviewPath && shownPreview != previewPath))
        showBigPreview();
    else
        hideBigPreview();
}

void TFormNewPageList::showBigPreview()
{
    QString path = bigPreviewPath;
    // The large picture is optional: without it the ordinary preview is shown, and with neither
    // the panel stays as it was.
    if (path.isEmpty() || !platform::fs::fileExists(path))
        path = previewPath;
    if (path.isEmpty() || !platform::fs::fileExists(path))
        return;
    try {
        previewImage->loadFromFile(path);
    } catch (const std::exception&) {
        return;
    }
    const QSize size = previewImage->Picture().size();
    previewImage->setBounds(5, 5, size.width(), size.height());
    // Recorded only after the load has succeeded, so it names the picture really on the panel.
    shownPreview = path;
    // Leaves 5 pixels on each side, one more than the 4 pixel border: a 600 x 400 picture makes a
    // panel of 610 x 410.
    previewPanel->setBounds(0, 0, size.width() + 10, size.height() + 10);
    previewPanel->setVisible(true);
    previewPanel->raise();
}

void TFormNewPageList::hideBigPreview()
{
    if (previewPanel)
        previewPanel->setVisible(false);
}

bool TFormNewPageList::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Other events must reach the base class, which watches its content widget for resizes to
    // update the scroll bars.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress)
        return QScrollArea::eventFilter(watched, event);
    const bool press = type == QEvent::MouseButtonPress;
    if (watched == previewPanel || watched == previewImage) {
        if (press)
            bigPreviewMouseDown();
    } else if (previewButton && watched == previewButton) {
        if (press) {
            previewButtonMouseDown();
            // The press ends here. Handed on to the tile, it would pick that tile and hide the
            // preview just opened.
            return true;
        }
    } else if (watched == m_content) {
        press ? listMouseDown() : listMouseMove();
    } else if (TJPanelView* tile = tileOf(watched)) {
        if (press)
            tileMouseDown(tile, static_cast<QMouseEvent*>(event)->button());
        else
            tileMouseMove(tile);
        // Handled here: passed on to the list behind, it would undo the hover.
        event->accept();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TFormNewPageList::wheelEvent(QWheelEvent* event)
{
    // One notch of 120 scrolls 24 pixels.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - event->angleDelta().y() / 5);
    event->accept();
}

// ---- dialog ----

TFormNewPage::TFormNewPage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewPage"));
    setFixedSize(910, 646);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelAll = new QWidget(this);
    PanelAll->setObjectName(QStringLiteral("PanelAll"));
    outer->addWidget(PanelAll);
    auto* all = new QVBoxLayout(PanelAll);
    all->setContentsMargins(0, 0, 0, 0);
    all->setSpacing(0);

    auto* split = new QSplitter(Qt::Horizontal, PanelAll);
    auto* left = new QWidget(split);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(header(left, LabelModel, 31));
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setIndentation(19);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leftColumn->addWidget(TreeView);
    Panel = new QWidget(split);
    auto* rightColumn = new QVBoxLayout(Panel);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    rightColumn->addWidget(header(Panel, LabelPreview, 32));
    split->addWidget(left);
    split->addWidget(Panel);
    // The two widths add up to the dialog's fixed 910. The right side has to hold the 738 wide
    // tile area and its scroll bar.
    split->setSizes({145, 765});
    split->setStretchFactor(1, 1);
    all->addWidget(split, 1);

    auto* line = new QFrame(PanelAll);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    all->addWidget(line);
    auto* bottom = new QWidget(PanelAll);
    bottom->setFixedHeight(57);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(10, 0, 10, 0);
    sizeGroup = new TPageSizeGroup(bottom, TPageSizeGroup::Host::NewPage);
    // These pointers name the group's own widgets, so what the group fills in is what the OK
    // handler reads.
    ComboBoxTerminal = sizeGroup->ComboBoxTerminal;
    ComboBoxSizeType = sizeGroup->ComboBoxSizeType;
    EditPageWidth = sizeGroup->EditPageWidth;
    EditPageHeight = sizeGroup->EditPageHeight;
    CheckBoxSrossScreen = sizeGroup->CheckBoxSrossScreen;
    ComboBoxTerminal->setFixedWidth(85);
    ComboBoxSizeType->setFixedWidth(105);
    EditPageWidth->setFixedWidth(60);
    EditPageHeight->setFixedWidth(60);
    row->addWidget(sizeGroup->LabelTerminal);
    row->addWidget(ComboBoxTerminal);
    row->addSpacing(8);
    row->addWidget(sizeGroup->LabelSizeType);
    row->addWidget(ComboBoxSizeType);
    row->addSpacing(8);
    row->addWidget(sizeGroup->LabelPageWidth);
    row->addWidget(EditPageWidth);
    row->addSpacing(8);
    row->addWidget(sizeGroup->LabelPageHeight);
    row->addWidget(EditPageHeight);
    row->addSpacing(8);
    row->addWidget(CheckBoxSrossScreen);
    row->addStretch();
    ButtonOk = new QPushButton(bottom);
    ButtonCancel = new QPushButton(bottom);
    ButtonOk->setDefault(true);
    row->addWidget(ButtonOk);
    row->addWidget(ButtonCancel);
    all->addWidget(bottom);

    sizeGroup->onGroupClick = [this] {
        // The controls exist from construction on, but the list only from the first show.
        if (list)
            list->hideBigPreview();
    };
    for (QWidget* w : {static_cast<QWidget*>(LabelModel), static_cast<QWidget*>(LabelPreview), bottom})
        w->installEventFilter(sizeGroup); // a click there hides the enlarged preview too
    connect(TreeView, &QTreeWidget::itemClicked, this, [this] { TreeViewClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    sizeGroup->fillTerminals();
    initLanguage();
    fillTemplateTree();
}

void TFormNewPage::initLanguage()
{
    // The title depends on the mode at this moment, so newPageMode has to be set before the dialog
    // is constructed.
    const QString mode = OpenProject ? OpenProject->newPageMode : QString();
    if (mode == QLatin1String("self"))
        setWindowTitle(getLangText(QStringLiteral("增加页面"), 10028));
    else if (mode == QLatin1String("child"))
        setWindowTitle(getLangText(QStringLiteral("增加子页面"), 10027));
    else
        setWindowTitle(getLangText(QStringLiteral("插入页面"), 10400));
    LabelModel->setText(getLangText(QStringLiteral("模板："), 10174));
    LabelPreview->setText(getLangText(QStringLiteral("请选择："), 10821));
    sizeGroup->LabelPageWidth->setText(getLangText(QStringLiteral("页面宽度："), 10176));
    sizeGroup->LabelPageHeight->setText(getLangText(QStringLiteral("页面高度："), 10542));
    sizeGroup->LabelTerminal->setText(getLangText(QStringLiteral("终端类型："), 10771));
    sizeGroup->LabelSizeType->setText(getLangText(QStringLiteral("页面尺寸："), 10772));
    CheckBoxSrossScreen->setText(getLangText(QStringLiteral("横屏"), 10773));
    ButtonOk->setText(getLangText(QStringLiteral("创建"), 10172));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormNewPage::fillTemplateTree()
{
    TreeView->clear();
    try {
        XMLDocumentStyle.loadFromFile(appPath() + QStringLiteral("model\\model.xml"));
    } catch (const std::exception& e) {
        // The dialog still opens, with an empty tree, so that OK creates nothing.
        platform::ui::message(QString::fromUtf8(e.what()));
        return;
    }
    const XmlNode framework = frameworkNode();
    for (const XmlNode& category : framework.children())
        TreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{childText(category, "name")}));
    // Choosing the item in code does not emit itemClicked, so no tiles are built yet. FormShow
    // builds them from this current item.
    if (TreeView->topLevelItemCount() > 0)
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

XmlNode TFormNewPage::frameworkNode() const
{
    const XmlNode root = XMLDocumentStyle.documentElement();
    if (root.isNull() || !OpenProject)
        return {};
    return root.findChild(OpenProject->projectFrame);
}

XmlNode TFormNewPage::categoryNode(const QString& caption) const
{
    for (const XmlNode& category : frameworkNode().children())
        if (childText(category, "name") == caption)
            return category;
    return {};
}

void TFormNewPage::loadDefaults()
{
    // Here the project's stored defaults are passed over and the fields start at 1024 x 768.
    if (sizeGroup->bootstrap()) {
        sizeGroup->fillBootstrap(QStringLiteral("PC中屏"), QStringLiteral("1024"), QStringLiteral("768"));
        return;
    }
    XmlNode root = OpenProject ? OpenProject->XMLDocument.documentElement() : XmlNode();
    sizeGroup->fillFromStored(childText(root, "defaultTerminal"), childText(root, "defaultSizeType"),
                              childText(root, "defaultPageWidth"), childText(root, "defaultPageHeight"),
                              childText(root, "crossScreen"));
}

void TFormNewPage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again whenever a hidden dialog reappears. The flag keeps FormShow to
    // the first one, so that loadDefaults does not overwrite what the user has entered.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormNewPage::FormShow()
{
    TreeView->setFocus();
    loadDefaults();
    if (!list) {
        list = new TFormNewPageList(this);
        // The stretch of 1 gives the list all the height left under the fixed header.
        static_cast<QVBoxLayout*>(Panel->layout())->addWidget(list, 1);
    }
    list->fillModels();
}

void TFormNewPage::TreeViewClick()
{
    if (!list)
        return;
    // The enlarged picture belongs to a tile that fillModels is about to delete.
    list->hideBigPreview();
    list->fillModels();
}

void TFormNewPage::ButtonOkClick()
{
    int width = 0;
    // With an invalid size the dialog stays open and nothing has been changed yet. On success
    // width holds the number that createPage takes, while the height is passed on as text.
    if (!settingsui::pageSizeFieldsValid(EditPageWidth, EditPageHeight, &width))
        return;
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node || !OpenProject)
        return;
    // Set only after the checks, so a refused OK or a cancel leaves the flag as it was.
    OpenProject->pageCreated = true;

    // Kept in memory: creating the page saves the project file with them.
    XmlNode root = OpenProject->XMLDocument.documentElement();
    root.child(QStringLiteral("defaultTerminal")).setText(sizeGroup->terminal());
    // Emptied for bootstrap, where loadDefaults does not read it back.
    root.child(QStringLiteral("defaultSizeType")).setText(sizeGroup->bootstrap() ? QString() : sizeGroup->sizeType());
    root.child(QStringLiteral("defaultPageWidth")).setText(EditPageWidth->text());
    root.child(QStringLiteral("defaultPageHeight")).setText(EditPageHeight->text());
    // The stored values are unusual: "0" means the box is checked and an empty text means it is
    // not.
    root.child(QStringLiteral("crossScreen")).setText(CheckBoxSrossScreen->isChecked() ? QStringLiteral("0") : QString());

    QString file, images;
    const QString picked = list ? list->selectedModel : QString();
    const XmlNode models(categoryNode(node->text(0)).raw().child("models"));
    // The first template with the picked name wins. If none matches, file and images stay empty,
    // no picture is copied and createPage gets an empty template path.
    for (const XmlNode& model : models.children())
        if (childText(model, "name") == picked) {
            file = childText(model, "file");
            images = childText(model, "image");
            break;
        }
    // Names from the library index are used only as plain file names.
    if (!TFormFunction::trimmed(images).isEmpty()) {
        // The entry is a list split at semicolons: "a.png; b.png" copies a.png and b.png, the
        // blank being trimmed. A part that is not a bare name is skipped and the rest still go
        // through.
        for (const QString& part : images.split(QLatin1Char(';'))) {
            const QString name = TFormFunction::trimmed(part);
            if (!platform::fs::isBareName(name))
                continue;
            platform::fs::copyFile(Program->appPath + QStringLiteral("model\\images\\") + name,
                                   OpenProject->projectDir + QStringLiteral("files\\") + name, true);
        }
    }
    QString templatePath;
    file = TFormFunction::trimmed(file);
    if (!file.isEmpty() && platform::fs::isBareName(file))
        templatePath = Program->appPath + QStringLiteral("model\\xml\\") + file;

    OpenProject->createPage(OpenProject->newPageMode, templatePath, EditPageHeight->text(), width);
    // This only ends the modal run; control comes back here, and the remaining steps work on the
    // open page and no longer on the dialog's fields.
    accept();
    // Without a current tab or a page document there is nothing to lay out or save.
    if (OpenPage->currentTab < 0 || !OpenPage->XMLDocumentPage)
        return;
    OpenPage->applyPageDefaults();
    if (FormLayout)
        FormLayout->relayoutPage();
    // Saved after the defaults and the new layout have been applied, so that the file on disk
    // includes what they change in the document.
    OpenPage->XMLDocumentPage->saveToFile(OpenProject->projectDir + QStringLiteral("pages\\")
                                          + OpenPage->tabPageFiles.value(OpenPage->currentTab));
    // The form goes back to the origin before the scroll bars are updated, so that they are worked
    // out from the new position.
    if (OpenPage->currentPageForm)
        OpenPage->currentPageForm->move(0, 0);
    OpenPage->updatePageScrollBars();
    OpenPage->updateScreenSizeCombo();
}

// ---- frame link prompt ----

TFormPropertyPanelLink::TFormPropertyPanelLink(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyPanelLink"));
    setFixedSize(357, 141);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 14);
    LabelText = new QLabel(this);
    LabelText->setWordWrap(true);
    column->addWidget(LabelText, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    ButtonOk = new QPushButton(this);
    ButtonCancel = new QPushButton(this);
    ButtonOk->setDefault(true);
    row->addWidget(ButtonOk);
    row->addWidget(ButtonCancel);
    column->addLayout(row);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    initLanguage();
}

void TFormPropertyPanelLink::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("指向"), 10247));
    LabelText->setText(getLangText(QStringLiteral("框架页只能指向一个页面，是否要新建一个页面？"), 10248));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormPropertyPanelLink::ButtonOkClick()
{
    // The project's command is called while this prompt is still open, and the prompt closes once
    // it returns. With no project open, OK just closes the prompt.
    if (OpenProject)
        OpenProject->openAddChildPagePanelLink();
    accept();
}
