/*
 * Lets the user choose a link target and writes it back as a coded value together with a readable
 * text. FormShow adapts the wording to the caller, fills the tree with pages and, for some
 * callers, their anchors, then preselects the current value. The tree and the three check boxes
 * form one exclusive choice, kept that way by boxToggled and TreeViewClick. confirmLink turns that
 * choice into the same value forms that preselectLink reads, so the two must change together.
 */
#include "properties/UnitPropertyLink.h"
#include "faces/program.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using F = TFormFunction;

namespace linkpicker_detail {

// Callers that pick a link (the others pick the page a frame shows).
bool isLinkCaller(const QString& caller)
{
    // A name that is not in this list is treated as a frame caller, so a new link caller has to be
    // added here or it gets the frame wording and loses the previous page choice.
    static const QStringList callers{QStringLiteral("FormProperty"), QStringLiteral("FormPropertyTitleRight"),
                                     QStringLiteral("FormPropertyList"), QStringLiteral("FormPropertyMenu"),
                                     QStringLiteral("FormPropertyTabs")};
    return callers.contains(caller);
}

// Callers whose tree lists the anchors of each page.
bool listsAnchors(const QString& caller)
{
    // FormPropertyTabs is a link caller but is not listed here, so its tree shows pages only.
    static const QStringList callers{QStringLiteral("FormProperty"), QStringLiteral("FormPropertyTitleRight"),
                                     QStringLiteral("FormPropertyList"), QStringLiteral("FormPropertyMenu")};
    return callers.contains(caller);
}

void setSilver(QLineEdit* edit, bool enabled)
{
    edit->setEnabled(enabled);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, enabled ? Qt::white : QColor(0xC0, 0xC0, 0xC0));
    edit->setPalette(p);
}

} // namespace linkpicker_detail

TFormPropertyLink::TFormPropertyLink(QWidget* parent) : TPickerPageTree(parent)
{
    setObjectName(QStringLiteral("FormPropertyLink"));
    setFixedSize(528, 523);
    setWindowTitle(getLangText(QStringLiteral("链接"), 10091));
    GroupBoxEdit = new QGroupBox(getLangText(QStringLiteral("编辑"), 10015), this);
    GroupBoxEdit->setGeometry(5, 7, 518, 434);
    TreeView = new QTreeWidget(GroupBoxEdit);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setGeometry(3, 16, 512, 413);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckBoxUrl = new QCheckBox(QStringLiteral("URL"), this);
    CheckBoxUrl->setObjectName(QStringLiteral("CheckBoxUrl"));
    CheckBoxUrl->move(16, 451);
    EditUrl = new QLineEdit(this);
    EditUrl->setObjectName(QStringLiteral("EditUrl"));
    EditUrl->setGeometry(71, 449, 452, 21);
    CheckBoxLink = new QCheckBox(getLangText(QStringLiteral("空链接"), 10233), this);
    CheckBoxLink->setObjectName(QStringLiteral("CheckBoxLink"));
    CheckBoxLink->move(16, 476);
    CheckBoxBack = new QCheckBox(getLangText(QStringLiteral("上个页面"), 10905), this);
    CheckBoxBack->setObjectName(QStringLiteral("CheckBoxBack"));
    CheckBoxBack->move(16, 500);
    makeButtons(362, 490, 446, 490);
    linkpicker_detail::setSilver(EditUrl, false);

    // toggled also fires for changes made by setChecked, so preselecting a value passes through
    // the same exclusion rules as a click.
    for (QCheckBox* box : {CheckBoxUrl, CheckBoxLink, CheckBoxBack})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) { boxToggled(box, on); });
    connect(TreeView, &QTreeWidget::itemClicked, this, [this] { TreeViewClick(); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Clears the boxes first, because confirmLink prefers a ticked box to the tree node that
        // was double-clicked.
        TreeViewClick();
        confirmLink();
    });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormPropertyLink::ButtonOKClick);
}

int TFormPropertyLink::openPicker(const QString& callerName, QWidget* callerForm)
{
    // The unique_ptr frees the picker when the modal run ends, instead of leaving it to the main
    // form that is its parent.
    const auto picker = std::make_unique<TFormPropertyLink>(Program->mainForm());
    picker->callerName = callerName;
    picker->callerForm = callerForm;
    picker->FormShow();
    return platform::ui::execModal(picker.get());
}

bool TFormPropertyLink::isFrameCaller() const { return !linkpicker_detail::isLinkCaller(callerName); }

void TFormPropertyLink::FormShow()
{
    if (isFrameCaller()) {
        setWindowTitle(getLangText(QStringLiteral("指向"), 10247));
        CheckBoxLink->setText(getLangText(QStringLiteral("空指向"), 10234));
        CheckBoxBack->hide();
        // Hiding the lowest check box frees 12 pixels: the height becomes 511 and the buttons go
        // from 490 to 478. The buttons move relative to where they are, so a second FormShow on
        // the same picker would shift them again; openPicker creates a new one for each use.
        setFixedSize(528, 523 - 12);
        ButtonOK->move(ButtonOK->x(), ButtonOK->y() - 12);
        ButtonCancel->move(ButtonCancel->x(), ButtonCancel->y() - 12);
    } else {
        setWindowTitle(getLangText(QStringLiteral("链接"), 10091));
        CheckBoxLink->setText(getLangText(QStringLiteral("空链接"), 10233));
    }
    CheckBoxLink->setChecked(false);
    // The tree has to exist before preselectLink, which searches it for the page and anchor nodes.
    buildLinkTree();
    preselectLink();
}

void TFormPropertyLink::buildLinkTree()
{
    copyPageTree();
    if (linkpicker_detail::listsAnchors(callerName)) {
        forEachPage([&](int id, const QString&) {
            // A page that cannot be loaded keeps its node and merely shows no anchors.
            if (!loadPage(id))
                return;
            forEachEntry(pageScratch, [&](const QString& type, const QString& htmlId, const platform::XmlNode&) {
                if (type != QLatin1String("TJAnchor"))
                    return;
                // Anchor nodes carry the tag -1 while page nodes carry their page id. confirmLink
                // tells the two apart by this tag, and reads an anchor's page from the parent
                // node.
                if (QTreeWidgetItem* page = nodeByTag(id))
                    page->addChild(newNode(htmlId, -1));
            });
        });
    }
    // The first node is a default only; preselectLink moves on from it when the current value
    // names a page in the tree.
    if (TreeView->topLevelItemCount() > 0) {
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
        TreeView->setFocus();
    }
}

void TFormPropertyLink::preselectLink()
{
    EditUrl->clear();
    CheckBoxLink->setChecked(false);
    CheckBoxUrl->setChecked(false);
    // Forms recognised below: empty, "url|" plus an address, "goback", "12" for page 12, "top" for
    // an anchor on the current page, and "12|top" for an anchor on page 12.
    const QString v = currentValue(pickers::Picker::Link);
    int page = -1;
    QString anchor;
    bool lookFor = false;
    if (v.isEmpty()) {
        linkpicker_detail::setSilver(EditUrl, false);
    } else if (v.left(4) == QLatin1String("url|")) {
        CheckBoxUrl->setChecked(true);
        linkpicker_detail::setSilver(EditUrl, true);
        // Fields are counted from 1, so for "url|abc" field 2 is "abc".
        EditUrl->setText(F::nthField(v, QLatin1Char('|'), 2));
    } else if (v == QLatin1String("goback")) {
        CheckBoxBack->setChecked(true);
    } else {
        const int fields = F::fieldCount(v, QLatin1Char('|'));
        if (fields == 1 && F::isInteger(v)) {
            lookFor = F::strToInt(v, page);
        } else if (fields == 1) {
            // A single field that is not a number names an anchor on the current page. Values hold
            // the anchor's name while the tree shows its HTML id, hence the translation by
            // htmlIdOf.
            page = currentPageId();
            anchor = htmlIdOf(page, F::nthField(v, QLatin1Char('|'), 1));
            lookFor = true;
        } else if (fields == 2) {
            // For "12|top" page becomes 12 and the anchor is the HTML id of "top" on that page. If
            // the first field is not a number, nothing is looked up and the default node stays
            // current.
            lookFor = F::strToInt(F::nthField(v, QLatin1Char('|'), 1), page);
            if (lookFor)
                anchor = htmlIdOf(page, F::nthField(v, QLatin1Char('|'), 2));
        }
    }
    TreeView->expandAll();
    if (lookFor) {
        if (QTreeWidgetItem* node = nodeByTag(page)) {
            // The page is made current before its anchor is searched, so an anchor that no longer
            // exists still leaves the right page selected.
            TreeView->setCurrentItem(node);
            if (!anchor.isEmpty())
                if (QTreeWidgetItem* a = childByText(node, anchor))
                    TreeView->setCurrentItem(a);
        }
    }
    TreeView->setFocus();
}

void TFormPropertyLink::setUrlEnabled(bool on) { linkpicker_detail::setSilver(EditUrl, on); }

void TFormPropertyLink::boxToggled(QCheckBox* box, bool ticked)
{
    // Unticking the other boxes below re-enters this method through toggled and ends in this
    // branch. A box that is already off emits nothing, so the recursion goes no deeper.
    if (!ticked) {
        if (box == CheckBoxUrl)
            setUrlEnabled(false);
        TreeView->setFocus();
        return;
    }
    // At most one choice box is ticked at a time.
    for (QCheckBox* other : {CheckBoxUrl, CheckBoxLink, CheckBoxBack})
        if (other != box)
            other->setChecked(false);
    setUrlEnabled(box == CheckBoxUrl);
}

void TFormPropertyLink::TreeViewClick()
{
    // Clicking a node makes the tree the choice. Without this a box ticked earlier would still win
    // in confirmLink.
    for (QCheckBox* box : {CheckBoxUrl, CheckBoxLink, CheckBoxBack})
        box->setChecked(false);
    setUrlEnabled(false);
}

void TFormPropertyLink::confirmLink()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    const bool url = CheckBoxUrl->isChecked();
    const bool none = CheckBoxLink->isChecked();
    // preselectLink can tick this box for a stored "goback" even when it is hidden for a frame
    // caller; the hidden test keeps such a tick from counting.
    const bool back = CheckBoxBack->isChecked() && !CheckBoxBack->isHidden();
    if (!node && !url && !none && !back) {
        platform::ui::message(getLangText(QStringLiteral("请选择页面或锚点！"), 10256));
        return;
    }
    // Both stay empty for the empty link choice, so writing them back clears the link. The
    // branches are tried in a fixed order: empty, address, previous page, then the tree node.
    QString value, display;
    if (none) {
    } else if (url) {
        value = QStringLiteral("url|") + EditUrl->text();
        display = EditUrl->text();
    } else if (back) {
        value = QStringLiteral("goback");
        display = QStringLiteral("上一个页面");
    } else if (tagOf(node) == -1) {
        const QString h = node->text(0);
        // Anchor nodes are only ever added below a page node, so the parent exists and its tag is
        // the page id.
        const int p = tagOf(node->parent());
        // An anchor on the current page is stored by name alone, for example "top". On page 12 it
        // becomes "12|top", and the display text gets the page's name in front.
        if (p == currentPageId()) {
            value = nameByHtmlId(p, h);
            display = h;
        } else {
            value = QString::number(p) + QLatin1Char('|') + nameByHtmlId(p, h);
            display = node->parent()->text(0) + QLatin1Char('-') + h;
        }
    } else {
        value = QString::number(tagOf(node));
        display = node->text(0);
    }
    // The tree keeps its current node even while a box is ticked, so the address and empty choices
    // are excluded before the node is compared. The picker stays open after the message.
    if (isFrameCaller() && !url && !none && node && tagOf(node) == currentPageId()) {
        // A frame on a page cannot show that page itself.
        platform::ui::message(getLangText(QStringLiteral("不能指向本页面！"), 10235));
        return;
    }
    writeBack(pickers::Picker::Link, display, value);
    finish();
}
