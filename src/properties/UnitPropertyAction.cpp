/*
 * Fills a combo box with action types and a tree with components, then turns the choice into an
 * action string for the field that opened the dialog. openPicker builds the dialog, and FormShow
 * fills the choices, preselects the stored action and sets the controls' state, in that order.
 * From then on the combo and tree signals decide when OK is enabled. confirmAction composes two
 * strings, one to show and one to store, and preselectAction parses the stored one, so a change of
 * format must be made in both.
 */
#include "properties/UnitPropertyAction.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using F = TFormFunction;

namespace actionpicker_detail {

// The type is both the combo text and the first field of the stored value. The description is the
// Chinese text handed to getLangText together with textId.
struct ActionType {
    const char* type;
    const char* description;
    int textId;
    bool bootstrapOnly;
};

// Table order is combo order. The first row must not be bootstrapOnly, since index 0 is the
// fallback selection and should stay "open". Renaming a type would stop preselectAction from
// matching values already stored.
constexpr ActionType kTypes[] = {
    {"open", "打开指定组件", 10898, false},
    {"close", "关闭指定组件", 10899, false},
    {"collapse", "折叠左侧菜单栏", 10900, true},
    {"close all tabs", "关闭全部页签", 10901, true},
    {"close other tabs", "关闭其它页签", 10902, true},
    {"refresh tab", "刷新当前页签", 10903, true},
};

// A new type that acts on a component must be added here, or the tree stays disabled for it and
// confirmAction writes the type without a target.
bool needsComponent(const QString& type) { return type == QLatin1String("open") || type == QLatin1String("close"); }

} // namespace actionpicker_detail

TFormPropertAction::TFormPropertAction(QWidget* parent) : TPickerPageTree(parent)
{
    setObjectName(QStringLiteral("FormPropertAction"));
    setFixedSize(483, 494);
    setWindowTitle(getLangText(QStringLiteral("动作"), 10752));
    LabelType = new QLabel(QStringLiteral("动作类型："), this);
    LabelType->move(11, 21);
    ComboBoxActionType = new QComboBox(this);
    ComboBoxActionType->setObjectName(QStringLiteral("ComboBoxActionType"));
    ComboBoxActionType->setGeometry(81, 18, 145, 21);
    LabelDesc = new QLabel(this);
    LabelDesc->setObjectName(QStringLiteral("LabelDesc"));
    LabelDesc->setGeometry(240, 21, 230, 16);
    GroupBox = new QGroupBox(this);
    GroupBox->setGeometry(8, 33, 469, 421);
    TreeView = new QTreeWidget(GroupBox);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setGeometry(4, 16, 461, 399);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    makeButtons(318, 460, 402, 460);
    connect(ComboBoxActionType, &QComboBox::currentIndexChanged, this, [this] { updateActionState(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node)
            ButtonOK->setEnabled(tagOf(node) == -2);
    });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormPropertAction::ButtonOKClick);
}

int TFormPropertAction::openPicker(const QString& callerName, QWidget* callerForm)
{
    // The main form is the parent, but the unique_ptr deletes the dialog as soon as execModal
    // returns.
    const auto picker = std::make_unique<TFormPropertAction>(Program->mainForm());
    picker->callerName = callerName;
    picker->callerForm = callerForm;
    picker->FormShow();
    return platform::ui::execModal(picker.get());
}

void TFormPropertAction::FormShow()
{
    fillActionChoices();
    preselectAction();
    // Called explicitly because preselectAction emits no index change when the stored type is
    // already at index 0.
    updateActionState();
}

void TFormPropertAction::fillActionChoices()
{
    using namespace actionpicker_detail;
    // The first addItem on an empty combo moves the index to 0, which would run updateActionState
    // before the description is appended. Only the combo is blocked; the tree's signals still
    // fire.
    const QSignalBlocker block(ComboBoxActionType);
    ComboBoxActionType->clear();
    descriptions_.clear();
    const bool bootstrap = OpenProject && OpenProject->isJsFrame(QStringLiteral("Bootstrap"));
    for (const ActionType& t : kTypes) {
        if (t.bootstrapOnly && !bootstrap)
            continue;
        ComboBoxActionType->addItem(QString::fromLatin1(t.type));
        descriptions_ << getLangText(QString::fromUtf8(t.description), t.textId);
    }
    ComboBoxActionType->setCurrentIndex(0);
    fillEmbeddedTree([](const QString& type) { return Selection->isAction(type); });
    TreeView->expandAll();
    TreeView->setFocus();
    if (TreeView->topLevelItemCount() > 0)
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
    ButtonOK->setEnabled(false);
}

void TFormPropertAction::updateActionState()
{
    const QString type = ComboBoxActionType->currentText();
    if (!actionpicker_detail::needsComponent(type)) {
        TreeView->setEnabled(false);
        ButtonOK->setEnabled(true);
    } else {
        // OK keeps its state here, because the tree's handler decides it by the node.
        // confirmAction therefore checks the node again.
        TreeView->setEnabled(true);
    }
    LabelDesc->setText(descriptions_.value(ComboBoxActionType->currentIndex()));
}

void TFormPropertAction::preselectAction()
{
    // Accepts "type", "type|component" for the current page and "type|page id|component". The
    // stored component name is turned into its HTML id, because that is the text the tree shows.
    const QString v = currentValue(pickers::Picker::Action);
    if (F::trimmed(v).isEmpty())
        return;
    const QChar bar(QLatin1Char('|'));
    const int at = ComboBoxActionType->findText(F::nthField(v, bar, 1), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored type that is not offered, such as "refresh tab" without Bootstrap, falls back to
    // "open".
    ComboBoxActionType->setCurrentIndex(at < 0 ? 0 : at);
    int page = -1;
    QString id;
    const int fields = F::fieldCount(v, bar);
    if (fields == 2) {
        page = currentPageId();
        id = htmlIdOf(page, F::nthField(v, bar, 2));
    } else if (fields == 3) {
        if (!F::strToInt(F::nthField(v, bar, 2), page))
            return;
        id = htmlIdOf(page, F::nthField(v, bar, 3));
    } else {
        return;
    }
    // Drops the first page node that fillActionChoices made current, so a component that is not
    // found leaves nothing selected.
    TreeView->setCurrentItem(nullptr);
    TreeView->clearSelection();
    if (QTreeWidgetItem* found = childByText(nodeByTag(page), id)) {
        TreeView->setCurrentItem(found);
        TreeView->setFocus();
    }
}

void TFormPropertAction::confirmAction()
{
    const QString type = ComboBoxActionType->currentText();
    QString value = type, display = type;
    if (actionpicker_detail::needsComponent(type)) {
        QTreeWidgetItem* node = TreeView->currentItem();
        // Tag -2 marks a component node; its parent is the page node, whose tag is the page id. A
        // node can be current without being selected, so both are checked.
        if (!node || !node->isSelected() || tagOf(node) != -2) {
            platform::ui::message(getLangText(QStringLiteral("请选择组件！"), 10754));
            return;
        }
        const QString h = node->text(0);
        const int p = tagOf(node->parent());
        // With "open" and a component named N whose HTML id is h, the current page stores "open|N"
        // and shows "open-h". On page 12, titled T, it stores "open|12|N" and shows "open-T-h".
        if (p == currentPageId()) {
            value += QLatin1Char('|') + nameByHtmlId(p, h);
            display += QLatin1Char('-') + h;
        } else {
            value += QLatin1Char('|') + QString::number(p) + QLatin1Char('|') + nameByHtmlId(p, h);
            display += QLatin1Char('-') + node->parent()->text(0) + QLatin1Char('-') + h;
        }
    }
    writeBack(pickers::Picker::Action, display, value);
    finish();
}
