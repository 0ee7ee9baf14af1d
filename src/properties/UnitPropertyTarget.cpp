/*
 * Lets the user pick where a link opens: a browsing-context keyword, an iframe or web view, or one
 * region of a frame set. openPicker stores the caller and runs FormShow, which rebuilds the page
 * tree and then marks the caller's present value in it. confirmTarget goes the other way, turning
 * the checked button or tree node into a stored value and a display text for writeBack. Stored
 * values hold component names while the tree shows html ids, so both directions translate between
 * the two.
 */
#include "properties/UnitPropertyTarget.h"
#include "faces/selection.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

TFormPropertyTarget* FormPropertyTarget = nullptr;

using F = TFormFunction;

namespace targetpicker_detail {
// Tags of the nodes below a page. A page node holds its page id in the same place, which is how
// confirmTarget gets the id back. Of these three, kRegion and kFrame are accepted as targets.
constexpr int kFrameSet = -1;
constexpr int kRegion = -2;
constexpr int kFrame = -3; // iframe or web view
} // namespace targetpicker_detail

TFormPropertyTarget::TFormPropertyTarget(QWidget* parent) : TPickerPageTree(parent)
{
    setObjectName(QStringLiteral("FormPropertyTarget"));
    setFixedSize(486, 531);
    setWindowTitle(getLangText(QStringLiteral("目标"), 10141));
    auto* group = new QButtonGroup(this);
    const auto radio = [&](const char* name, const QString& text, int x) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        r->move(x, 16);
        group->addButton(r);
        // setChecked doesn't emit clicked, so code that checks a button must enable or disable the
        // tree itself, as preselectTarget does.
        connect(r, &QRadioButton::clicked, this, [this] { choiceClicked(); });
        return r;
    };
    // The four keyword captions stay untranslated because confirmTarget stores the button text as
    // the value.
    RadioButtonSelf = radio("RadioButtonSelf", QStringLiteral("_self"), 11);
    RadioButtonBlank = radio("RadioButtonBlank", QStringLiteral("_blank"), 97);
    RadioButtonParent = radio("RadioButtonParent", QStringLiteral("_parent"), 178);
    RadioButtonTop = radio("RadioButtonTop", QStringLiteral("_top"), 262);
    RadioButtonFrame = radio("RadioButtonFrame", getLangText(QStringLiteral("指定框架"), 10236), 337);
    GroupBox = new QGroupBox(this);
    GroupBox->setGeometry(8, 40, 473, 453);
    TreeView = new QTreeWidget(GroupBox);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setGeometry(6, 16, 461, 431);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    makeButtons(324, 497, 405, 497);
    RadioButtonSelf->setChecked(true);
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { confirmTarget(); });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormPropertyTarget::ButtonOKClick);
}

int TFormPropertyTarget::openPicker(const QString& callerName, QWidget* callerForm)
{
    if (!FormPropertyTarget)
        return QDialog::Rejected;
    FormPropertyTarget->callerName = callerName;
    FormPropertyTarget->callerForm = callerForm;
    if (QWidget* owner = FormPropertyTarget->parentWidget()) {
        // Centres the dialog over the owner's window: with a centre of (960, 540) and a size of
        // 486 x 531 it moves to (717, 275).
        const QRect frame = owner->window()->geometry();
        FormPropertyTarget->move(frame.center() - QPoint(FormPropertyTarget->width() / 2, FormPropertyTarget->height() / 2));
    }
    FormPropertyTarget->FormShow();
    return platform::ui::execModal(FormPropertyTarget);
}

void TFormPropertyTarget::choiceClicked() { TreeView->setEnabled(RadioButtonFrame->isChecked()); }

// The tree has to exist first, since the preselection searches its nodes.
void TFormPropertyTarget::FormShow()
{
    buildTargetTree();
    preselectTarget();
}

void TFormPropertyTarget::buildTargetTree()
{
    using namespace targetpicker_detail;
    copyPageTree();
    if (!Selection)
        return;
    // A page that fails to load keeps its node but gets no children, so nothing on it can be
    // chosen.
    forEachPage([&](int id, const QString&) {
        if (!loadPage(id))
            return;
        forEachEntry(pageScratch, [&](const QString& type, const QString& htmlId, const platform::XmlNode&) {
            const bool frameSet = Selection->isFrameSet(type);
            if (!frameSet && type != QLatin1String("TJIframe") && type != QLatin1String("TJWebview"))
                return;
            QTreeWidgetItem* page = nodeByTag(id);
            if (!page)
                return;
            QTreeWidgetItem* node = newNode(htmlId, frameSet ? kFrameSet : kFrame);
            page->addChild(node);
            // Regions count from 1, and the caption, such as "2区", is itself what confirmTarget
            // stores as the third field.
            if (frameSet)
                for (int n = 1; n <= Selection->framesetFrameCount(type); ++n)
                    node->addChild(newNode(QString::number(n) + getLangText(QStringLiteral("区"), 10238), kRegion));
        });
    });
}

// An empty value counts as _self. A null result means the value names something in the tree.
QRadioButton* TFormPropertyTarget::keywordButton(const QString& keyword) const
{
    if (keyword.isEmpty() || keyword == QLatin1String("_self"))
        return RadioButtonSelf;
    if (keyword == QLatin1String("_blank"))
        return RadioButtonBlank;
    if (keyword == QLatin1String("_parent"))
        return RadioButtonParent;
    if (keyword == QLatin1String("_top"))
        return RadioButtonTop;
    return nullptr;
}

// Reads three forms: "frame1" is an entry of the current page, "12|frame1" an entry of page 12,
// and "12|set1|2区" a region of a frame set there. The name field is turned into an html id because
// that is the node caption.
void TFormPropertyTarget::preselectTarget()
{
    const QString v = currentValue(pickers::Picker::Target);
    TreeView->setCurrentItem(nullptr);
    TreeView->clearSelection();
    if (QRadioButton* keyword = keywordButton(v)) {
        keyword->setChecked(true);
        TreeView->setEnabled(false);
        return;
    }
    RadioButtonFrame->setChecked(true);
    TreeView->setEnabled(true);
    int page = -1;
    QString id, region;
    const QChar bar(QLatin1Char('|'));
    if (F::fieldCount(v, bar) == 1) {
        page = currentPageId();
        id = htmlIdOf(page, F::nthField(v, bar, 1));
    } else if (F::strToInt(F::nthField(v, bar, 1), page)) {
        id = htmlIdOf(page, F::nthField(v, bar, 2));
        if (F::fieldCount(v, bar) >= 3)
            region = F::nthField(v, bar, 3);
    }
    QTreeWidgetItem* found = childByText(nodeByTag(page), id);
    if (found && !region.isEmpty())
        found = childByText(found, region);
    if (found) {
        // Opens the ancestors so that the preselected node is visible.
        for (QTreeWidgetItem* p = found->parent(); p; p = p->parent())
            p->setExpanded(true);
        TreeView->setCurrentItem(found);
        TreeView->setFocus();
    }
}

// For region 2 of a set named "fs" with html id "set1" on page 12, captioned "Home", the value is
// "12|fs|2区" and the display text "Home-set1-2区". An unsuitable choice returns early and leaves
// the dialog open.
void TFormPropertyTarget::confirmTarget()
{
    using namespace targetpicker_detail;
    QString value, display;
    for (QRadioButton* keyword : {RadioButtonSelf, RadioButtonBlank, RadioButtonParent, RadioButtonTop})
        if (keyword->isChecked())
            value = display = keyword->text();
    if (RadioButtonFrame->isChecked()) {
        QTreeWidgetItem* node = TreeView->currentItem();
        const int tag = node ? tagOf(node) : 0;
        // A node can be current without being selected, so both are checked. Page nodes and whole
        // frame sets are refused.
        if (!node || !node->isSelected() || (tag != kRegion && tag != kFrame)) {
            platform::ui::message(getLangText(QStringLiteral("请选择区域或iframe！"), 10237));
            return;
        }
        if (tag == kRegion) {
            QTreeWidgetItem* set = node->parent();
            QTreeWidgetItem* page = set ? set->parent() : nullptr;
            if (!page)
                return;
            const int p = tagOf(page);
            // Regions are stored with the page id also on the current page.
            const QString name = loadPage(p) ? picker_detail::entryLookup(pageScratch, QStringLiteral("htmlId"), set->text(0),
                                                                          QStringLiteral("name"))
                                             : QString();
            value = QString::number(p) + QLatin1Char('|') + name + QLatin1Char('|') + node->text(0);
            display = page->text(0) + QLatin1Char('-') + set->text(0) + QLatin1Char('-') + node->text(0);
        } else {
            QTreeWidgetItem* page = node->parent();
            const int p = tagOf(page);
            // On the current page the bare name is stored, the one-field form that preselectTarget
            // resolves against currentPageId.
            if (p == currentPageId()) {
                value = nameByHtmlId(p, node->text(0));
                display = node->text(0);
            } else {
                value = QString::number(p) + QLatin1Char('|') + nameByHtmlId(p, node->text(0));
                display = page->text(0) + QLatin1Char('-') + node->text(0);
            }
        }
    }
    writeBack(pickers::Picker::Target, display, value);
    finish();
}
