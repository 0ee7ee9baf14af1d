/*
 * Lets the user pick the component that shows a result from a tree of pages and their components.
 * FormShow fills the tree and then selects the stored value; OK turns the selected node back into
 * a value and a display text. Node tags steer this: -2 marks a component that can be chosen, and
 * the tag of its parent node is the page id.
 */
#include "properties/UnitPropertyResultShow.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using F = TFormFunction;

TFormResultShow::TFormResultShow(QWidget* parent) : TPickerPageTree(parent)
{
    setObjectName(QStringLiteral("FormResultShow"));
    setFixedSize(484, 495);
    setWindowTitle(getLangText(QStringLiteral("结果显示到"), 10756));
    GroupBox = new QGroupBox(this);
    GroupBox->setGeometry(5, 1, 473, 453);
    TreeView = new QTreeWidget(GroupBox);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setGeometry(4, 16, 461, 431);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    makeButtons(318, 460, 402, 460);
    // OK follows the selection, so a page node switches it off. A null node, reported when nothing
    // is current, leaves the button as it is.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node)
            ButtonOK->setEnabled(tagOf(node) == -2);
    });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormResultShow::ButtonOKClick);
}

int TFormResultShow::openPicker()
{
    const auto picker = std::make_unique<TFormResultShow>(Program->mainForm());
    picker->FormShow();
    return platform::ui::execModal(picker.get());
}

void TFormResultShow::FormShow()
{
    fillResultTree();
    preselectResult();
}

void TFormResultShow::fillResultTree()
{
    fillEmbeddedTree([](const QString& type) { return Selection->isShowResult(type); });
    TreeView->expandAll();
    TreeView->setFocus();
    if (TreeView->topLevelItemCount() > 0)
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
    // An empty tree sends no selection signal, so OK is switched off here. This has to come before
    // preselectResult, where selecting a match switches it on again.
    ButtonOK->setEnabled(false);
}

void TFormResultShow::preselectResult()
{
    const QString v = currentValue(pickers::Picker::ResultShow);
    const QChar bar(QLatin1Char('|'));
    int page = -1;
    QString id;
    // "12|title" means the component named title on page 12; plain "title" means the current page.
    // The tree lists HTML ids, so the name is converted before the search.
    if (F::fieldCount(v, bar) == 2) {
        if (!F::strToInt(F::nthField(v, bar, 1), page))
            return;
        id = htmlIdOf(page, F::nthField(v, bar, 2));
    } else {
        page = currentPageId();
        id = htmlIdOf(page, v);
    }
    if (QTreeWidgetItem* found = childByText(nodeByTag(page), id)) {
        TreeView->setCurrentItem(found);
        TreeView->setFocus();
    }
}

void TFormResultShow::confirmResult()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node || tagOf(node) != -2) {
        platform::ui::message(getLangText(QStringLiteral("请选择组件！"), 10754));
        return;
    }
    const QString h = node->text(0);
    const int p = tagOf(node->parent());
    QString value, display;
    // These are the two forms preselectResult reads. For id h1, name title, under page node 12
    // labelled Home, the value is "12|title" and the display "Home-h1"; on the current page they
    // are "title" and "h1".
    if (p == currentPageId()) {
        value = nameByHtmlId(p, h);
        display = h;
    } else {
        value = QString::number(p) + QLatin1Char('|') + nameByHtmlId(p, h);
        display = node->parent()->text(0) + QLatin1Char('-') + h;
    }
    writeBack(pickers::Picker::ResultShow, display, value);
    finish();
}
