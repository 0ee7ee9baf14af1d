/*
 * Edits one scheme's name and colours in a grid, on the document the manager holds open. The
 * constructor takes a source name from the chooser or from the manager's selection, builds the
 * grid and copies that scheme's colour texts into it. Changes then stay in the grid until
 * saveScheme moves them into the XML nodes, updates the manager's list and has the manager write
 * the document. Filling and saving share one mapping: grid row r belongs to label r - 1 and grid
 * column c + 1 to colour field c, so a change to one side has to be made on the other.
 */
#include "settings/UnitStyleSetEdit.h"
#include "mainwindow/main2_nodes.h"
#include "platform/ui.h"
#include "settings/UnitStyleSet.h"
#include "settings/UnitStyleSetNew.h"
#include "settings/colorscheme.h"
#include "utilities/UnitFunction.h"
#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::XmlNode;

namespace stylesetedit_detail {

constexpr int kRows = 50;
constexpr int kCols = 7;
const char* const kHeaders[kCols] = {"组件", "前景色", "背景色", "上边框", "下边框", "左边框", "右边框"};

// Red sits in the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000 pure blue.
// pickCellColor packs in the same order.
QColor qcolor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// A colour cell shows as a swatch of its colour; unreadable text paints black.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        // Row 0 and column 0 hold captions and an empty cell has no colour, so these take the
        // default painting. A swatch returns early, because the base class would draw the text and
        // the selection over it.
        if (index.row() >= 1 && index.column() >= 1 && !text.isEmpty()) {
            painter->fillRect(option.rect, qcolor(TFormFunction::htmlColorToColor(text)));
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// The first 16 component entries of a scheme, by label (first match wins).
XmlNode entryFor(const XmlNode& scheme, const QString& label)
{
    const XmlNode components = scheme.isNull() ? XmlNode() : scheme.findChild(QStringLiteral("components"));
    if (components.isNull())
        return {};
    const QList<XmlNode> entries = components.children();
    // The limit counts positions, not matches: an entry beyond the first kLabelCount is not found
    // even if its label fits. A null result means "no such entry", and both callers test for it.
    for (int i = 0; i < entries.size() && i < colorscheme::kLabelCount; ++i)
        if (docread::subText(entries[i], "name") == label)
            return entries[i];
    return {};
}

} // namespace stylesetedit_detail

using namespace stylesetedit_detail;

// The manager's mode and selection are read here, so they must be set before the editor is built.
// The manager is kept as a plain pointer for saving and for the defaults, so it has to outlive the
// editor.
TFormStyleSetEdit::TFormStyleSetEdit(TFormStyleSet* manager, QWidget* parent) : QDialog(parent), m_manager(manager)
{
    setObjectName(QStringLiteral("FormStyleSetEdit"));
    setWindowTitle(QStringLiteral("编辑方案"));
    resize(793, 548);
    auto* column = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("名称："), this);
    // Without this the label would not paint the palette's window colour set below.
    Label1->setAutoFillBackground(true);
    QPalette lime = Label1->palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    Label1->setPalette(lime);
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setFixedWidth(240);
    nameRow->addWidget(Label1);
    nameRow->addWidget(EditName);
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    const auto sunken = [&] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        column->addWidget(line);
    };
    sunken();
    StringGrid = new QTableWidget(kRows, kCols, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Double click is left out of the triggers because it opens the colour dialog; typing or the
    // edit key changes the text in place.
    StringGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of a delegate; the grid as its parent does.
    StringGrid->setItemDelegate(new SwatchDelegate(StringGrid));
    column->addWidget(StringGrid, 1);
    sunken();
    auto* buttons = new QHBoxLayout;
    Button5 = new QPushButton(QStringLiteral("全部默认"), this);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button4 = new QPushButton(QStringLiteral("应用"), this);
    Button1->setDefault(true);
    buttons->addWidget(Button5);
    buttons->addStretch(1);
    for (QPushButton* b : {Button1, Button2, Button4})
        buttons->addWidget(b);
    column->addLayout(buttons);
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this] { pickCellColor(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    m_mode = manager->mode;
    QString source;
    if (m_mode == QLatin1String("new")) {
        // For a new scheme the source is only a template for the colours. EditName and oldName
        // stay empty, so the user has to enter a name before saving.
        if (FormStyleSetNew && FormStyleSetNew->ListBox->currentItem())
            source = FormStyleSetNew->ListBox->currentItem()->text();
    } else {
        source = manager->selectedName();
        EditName->setText(source);
        oldName = source;
    }
    // The chooser is closed only after its selection was read above.
    if (FormStyleSetNew && FormStyleSetNew->isVisible())
        FormStyleSetNew->done(QDialog::Accepted);

    // Row 0 and column 0 are the fixed headers and labels.
    StringGrid->setColumnWidth(0, 70);
    for (int c = 1; c < kCols; ++c)
        StringGrid->setColumnWidth(c, 78);
    const QColor fixed = palette().color(QPalette::Button);
    // Each cell gets its item before the first setCell, which uses the item without a null check.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0 || c == 0) {
                // Enabled alone means a caption cell can be neither selected nor edited.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            }
            StringGrid->setItem(r, c, item);
        }
    for (int c = 0; c < kCols; ++c)
        setCell(0, c, QString::fromUtf8(kHeaders[c]));
    // Row 1 takes kLabels[0]. These texts are also the keys by which fillFrom and saveScheme find
    // a row's entry; rows below the last label stay blank and are not saved.
    for (int r = 1; r <= colorscheme::kLabelCount; ++r)
        setCell(r, 0, QString::fromUtf8(colorscheme::kLabels[r - 1]));
    XmlNode scheme = manager->schemeNamed(source);
    // With no scheme of that name, the first one supplies the colours, so the grid starts filled
    // whenever there is a scheme.
    if (scheme.isNull() && !manager->schemes().isEmpty())
        scheme = manager->schemes().first();
    fillFrom(scheme);
    StringGrid->setCurrentCell(1, 1);
}

QString TFormStyleSetEdit::cell(int row, int col) const
{
    const QTableWidgetItem* item = StringGrid->item(row, col);
    return item ? item->text() : QString();
}

void TFormStyleSetEdit::setCell(int row, int col, const QString& text) { StringGrid->item(row, col)->setText(text); }

void TFormStyleSetEdit::fillFrom(const XmlNode& scheme)
{
    for (int r = 1; r <= colorscheme::kLabelCount; ++r) {
        // The entry is looked up by the row's label, so the order of entries in the XML need not
        // match the order of rows.
        const XmlNode entry = entryFor(scheme, cell(r, 0));
        if (entry.isNull())
            continue; // a scheme without this label keeps the row as it is
        for (int c = 0; c < colorscheme::kColourCount; ++c)
            setCell(r, c + 1, docread::subText(entry, colorscheme::kColourFields[c]));
    }
}

void TFormStyleSetEdit::pickCellColor()
{
    const int row = StringGrid->currentRow(), col = StringGrid->currentColumn();
    // The captions share the grid with the colours, and a current index of -1 means no cell; both
    // are turned away here.
    if (row < 1 || col < 1)
        return;
    QColorDialog dialog(qcolor(lastColor), this);
    if (platform::ui::execModal(&dialog) != QDialog::Accepted)
        return;
    const QColor c = dialog.currentColor(); // the confirmed colour
    // Packs in the order qcolor unpacks: red 255, green 128, blue 0 becomes 0x0080FF.
    lastColor = uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
    setCell(row, col, TFormFunction::colorToHex(lastColor));
}

void TFormStyleSetEdit::Button5Click()
{
    // Changes the grid only; the document keeps its colours until the next save. Without a scheme
    // of this name nothing happens.
    const XmlNode defaults = m_manager->schemeNamed(QStringLiteral("默认"));
    if (!defaults.isNull())
        fillFrom(defaults);
}

bool TFormStyleSetEdit::nameGiven()
{
    if (!EditName->text().trimmed().isEmpty())
        return true;
    platform::ui::message(QStringLiteral("名称不能为空！"));
    EditName->setFocus();
    return false;
}

bool TFormStyleSetEdit::Button1Click()
{
    // OK runs the same check and save as Apply, and the dialog stays open when the name is
    // missing.
    if (!Button4Click())
        return false;
    accept();
    return true;
}

bool TFormStyleSetEdit::Button4Click()
{
    if (!nameGiven())
        return false;
    saveScheme();
    return true;
}

void TFormStyleSetEdit::saveScheme()
{
    // An edit in progress in a cell counts.
    if (QWidget* editor = StringGrid->indexWidget(StringGrid->currentIndex()))
        QMetaObject::invokeMethod(StringGrid, "commitData", Q_ARG(QWidget*, editor));
    QListWidget* list = m_manager->ListBox;
    // Only the first save of a new scheme adds nodes. Once m_saved is set, Apply followed by OK
    // updates that one scheme instead of adding a second.
    if (!m_saved && m_mode == QLatin1String("new")) {
        XmlNode style = m_manager->XMLDocumentStyleSet.documentElement().addChild(QStringLiteral("style"));
        style.addChild(QStringLiteral("name")).setText(EditName->text());
        style.addChild(QStringLiteral("file"));
        XmlNode components = style.addChild(QStringLiteral("components"));
        for (int r = 1; r <= colorscheme::kLabelCount; ++r) {
            XmlNode entry = components.addChild(QStringLiteral("component"));
            entry.addChild(QStringLiteral("name")).setText(cell(r, 0));
            for (int c = 0; c < colorscheme::kColourCount; ++c)
                entry.addChild(QString::fromLatin1(colorscheme::kColourFields[c])).setText(cell(r, c + 1));
        }
        m_scheme = style;
        list->addItem(EditName->text());
        // The new item becomes the current one, because later saves rename the list's current
        // item.
        list->setCurrentRow(list->count() - 1);
    } else {
        // Saving can rename the scheme while oldName keeps the opening name. Opened as A, applied
        // as B and confirmed as C, the second save could not find A any more, so it uses the node
        // kept from the first.
        XmlNode scheme = m_saved ? m_scheme : m_manager->schemeNamed(oldName);
        if (!scheme.isNull()) {
            scheme.child(QStringLiteral("name")).setText(EditName->text());
            if (list->currentItem())
                list->currentItem()->setText(EditName->text());
            for (int r = 1; r <= colorscheme::kLabelCount; ++r) {
                XmlNode entry = entryFor(scheme, cell(r, 0));
                // A label the scheme lacks is skipped here, just as in fillFrom; no entry is added
                // for it.
                if (entry.isNull())
                    continue;
                for (int c = 0; c < colorscheme::kColourCount; ++c)
                    entry.child(QString::fromLatin1(colorscheme::kColourFields[c])).setText(cell(r, c + 1));
            }
        }
        m_scheme = scheme;
    }
    m_saved = true;
    m_manager->writeDocument();
}
