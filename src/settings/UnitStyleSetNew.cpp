/*
 * Lets the user pick an existing scheme as the template for a new one, then opens the editor. The
 * list is copied from the manager's list on showing, so `manager` has to be set first. The choice
 * is not passed on: the editor's constructor reads it from ListBox through FormStyleSetNew.
 */
#include "settings/UnitStyleSetNew.h"
#include "platform/ui.h"
#include "settings/UnitStyleSet.h"
#include "settings/UnitStyleSetEdit.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFormStyleSetNew* FormStyleSetNew = nullptr;

TFormStyleSetNew::TFormStyleSetNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleSetNew"));
    setWindowTitle(QStringLiteral("新建配色方案"));
    setFixedSize(499, 313);
    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("选择配色方案模板："), this);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ButtonNext = new QPushButton(QStringLiteral("下一步"), this);
    ButtonNext->setObjectName(QStringLiteral("ButtonNext"));
    column->addWidget(Label1);
    column->addWidget(ListBox, 1);
    column->addWidget(ButtonNext, 0, Qt::AlignRight);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ButtonNextClick(); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { ButtonNextClick(); });
}

void TFormStyleSetNew::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimised window;
    // refilling then would throw the selection back to the first row.
    if (!event->spontaneous())
        FormShow();
}

void TFormStyleSetNew::FormShow()
{
    ListBox->clear();
    if (manager)
        for (int i = 0; i < manager->ListBox->count(); ++i)
            ListBox->addItem(manager->ListBox->item(i)->text());
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    ButtonNext->setEnabled(ListBox->count() > 0);
}

void TFormStyleSetNew::ButtonNextClick()
{
    if (!manager || !ListBox->currentItem())
        return;
    // The manager is the parent because the editor's constructor closes this chooser.
    TFormStyleSetEdit editor(manager, manager);
    platform::ui::execModal(&editor);
}
