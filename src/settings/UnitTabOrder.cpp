/*
 * Lets the user arrange the page's focusable components and stores the result as tabindex numbers.
 * The constructor fills the list from the open page, and the move buttons change nothing but the
 * order of its rows. OK alone calls writeTabOrder, which numbers the rows from 1, marks the page
 * as modified and saves it; Cancel leaves the document as it was. A row holds just the component's
 * htmlId, so that text is the only link back to the node when the order is written.
 */
#include "settings/UnitTabOrder.h"
#include "faces/openpage.h"
#include "mainwindow/main2_nodes.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitLanguage.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using platform::XmlNode;

namespace {

// The kinds that take a place in the keyboard order.
bool isTabIndex(const QString& kind)
{
    static const QSet<QString> kinds{
        QStringLiteral("TJButton"),   QStringLiteral("TJImageButton"),   QStringLiteral("TJEdit"),
        QStringLiteral("TJMemo"),     QStringLiteral("TJRadioButton"),   QStringLiteral("TJCheckBox"),
        QStringLiteral("TJComboBox"), QStringLiteral("TJListBox"),       QStringLiteral("TJLink"),
        QStringLiteral("TJDateTimePicker"), QStringLiteral("TJUpDownEdit"),
    };
    return kinds.contains(kind);
}

QList<XmlNode> components()
{
    // Without an open page or its document the list is empty, and the dialog opens with no rows.
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        return {};
    return OpenPage->XMLDocumentPage->documentElement().findChild(QStringLiteral("componet")).children();
}

} // namespace

TFormTabOrder::TFormTabOrder(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTabOrder"));
    setFixedSize(396, 394);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);
    auto* top = new QHBoxLayout;
    ListBox = new QListWidget(this);
    top->addWidget(ListBox, 1);
    auto* moves = new QVBoxLayout;
    ButtonFirst = new QPushButton(this);
    ButtonUp = new QPushButton(this);
    ButtonDown = new QPushButton(this);
    ButtonLast = new QPushButton(this);
    for (QPushButton* b : {ButtonFirst, ButtonUp, ButtonDown, ButtonLast})
        moves->addWidget(b);
    moves->addStretch();
    top->addLayout(moves);
    column->addLayout(top, 1);
    settingsui::addOkCancelRow(this, column, ButtonOk, ButtonCancel);
    connect(ButtonFirst, &QPushButton::clicked, this, [this] { moveFirst(); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { moveUp(); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { moveDown(); });
    connect(ButtonLast, &QPushButton::clicked, this, [this] { moveLast(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        writeTabOrder();
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    initLanguage();
    fillList();
}

void TFormTabOrder::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("tab顺序"), 10212));
    ButtonFirst->setText(getLangText(QStringLiteral("第一个"), 10213));
    ButtonUp->setText(getLangText(QStringLiteral("上移"), 10214));
    ButtonDown->setText(getLangText(QStringLiteral("下移"), 10215));
    ButtonLast->setText(getLangText(QStringLiteral("最后一个"), 10216));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormTabOrder::fillList()
{
    ListBox->clear();
    const QList<XmlNode> all = components();
    // Numbered components first, by number (one pass, not one per number), then the unnumbered.
    QHash<QString, QList<QString>> byNumber;
    QStringList unnumbered;
    const QString count = QString::number(all.size());
    for (const XmlNode& c : all) {
        if (!isTabIndex(docread::subText(c, "type")))
            continue;
        // The number is kept as text and looked up as text below. Components sharing a number stay
        // together in document order.
        const QString index = docread::subText(c, "tabindex");
        if (index.isEmpty())
            unnumbered << docread::subText(c, "htmlId");
        else
            byNumber[index] << docread::subText(c, "htmlId");
    }
    // With a numbered 2, b without a number, c numbered 1 and d numbered 2, the list reads c, a,
    // d, b.
    for (int k = 1; k <= all.size(); ++k)
        for (const QString& id : byNumber.value(QString::number(k)))
            ListBox->addItem(id);
    for (const QString& id : unnumbered)
        ListBox->addItem(id);
}

void TFormTabOrder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormTabOrder::FormShow()
{
    if (ListBox->count() > 0) {
        ListBox->setCurrentRow(0);
        ListBox->setFocus();
    }
}

QStringList TFormTabOrder::items() const
{
    QStringList out;
    for (int i = 0; i < ListBox->count(); ++i)
        out << ListBox->item(i)->text();
    return out;
}

void TFormTabOrder::moveTo(int from, int to)
{
    // takeItem gives up ownership of the item and insertItem takes it back. `to` counts rows after
    // the removal: moving row 0 of A B C to 1 leaves B C and inserts A between them.
    QListWidgetItem* item = ListBox->takeItem(from);
    ListBox->insertItem(to, item);
    // The selection follows the moved item, so repeated clicks carry the same one further.
    ListBox->setCurrentRow(to);
    ListBox->setFocus();
}

void TFormTabOrder::moveUp()
{
    const int i = ListBox->currentRow();
    // Rules out the first row and also -1, the value when no row is current.
    if (i > 0)
        moveTo(i, i - 1);
}

void TFormTabOrder::moveDown()
{
    const int i = ListBox->currentRow();
    // -1 needs its own test here, because it would pass the comparison with the last row.
    if (i >= 0 && i < ListBox->count() - 1)
        moveTo(i, i + 1);
}

void TFormTabOrder::moveFirst()
{
    const int i = ListBox->currentRow();
    if (i > 0)
        moveTo(i, 0);
}

void TFormTabOrder::moveLast()
{
    const int i = ListBox->currentRow();
    // The target is worked out while the item is still in the list. With three rows it is 2, which
    // after the removal is the end of the remaining two.
    if (i >= 0 && i < ListBox->count() - 1)
        moveTo(i, ListBox->count() - 1);
}

void TFormTabOrder::writeTabOrder()
{
    if (!OpenPage)
        return;
    const QList<XmlNode> all = components();
    QHash<QString, XmlNode> firstById;
    for (const XmlNode& c : all) {
        const QString id = docread::subText(c, "htmlId");
        // insert would replace an earlier entry, so this test is what keeps the first component of
        // an id.
        if (!firstById.contains(id))
            firstById.insert(id, c);
    }
    const QStringList list = items();
    for (int p = 0; p < list.size(); ++p) {
        // An id that is not found yields a null node, which is skipped; its row still uses up a
        // number.
        XmlNode c = firstById.value(list[p]);
        // Row 0 is written as "1", matching fillList, which counts from 1. Components that are not
        // in the list keep the tabindex they have.
        if (!c.isNull())
            c.child(QStringLiteral("tabindex")).setText(QString::number(p + 1));
    }
    // Reached on each OK with an open page, also when no row was moved.
    OpenPage->markModified();
    OpenPage->savePage(QStringLiteral("redo"));
}
