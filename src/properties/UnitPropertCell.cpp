/*
 * Asks for a row title in a small modal dialog. editRowTitle hands the current title in and writes
 * the text back after OK, so a cancel leaves the caller's string untouched. initialTitle has to be
 * set before showModal, because that fills the field from it just before the dialog runs.
 */
#include "properties/UnitPropertCell.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

TFormPropertCell::TFormPropertCell(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertCell"));
    setWindowTitle(QStringLiteral("设置行标题"));
    setFixedSize(335, 145);
    LabelTitle = new QLabel(this);
    LabelTitle->setGeometry(24, 34, 50, 20);
    EditTitle = new QLineEdit(this);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    EditTitle->setGeometry(80, 32, 220, 21);
    ButtonOk = new QPushButton(this);
    ButtonOk->setGeometry(140, 96, 75, 25);
    // As the default button it also answers Enter in the title field.
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setGeometry(225, 96, 75, 25);
    LabelTitle->setText(getLangText(QStringLiteral("标题："), 10780));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPropertCell::FormShow()
{
    EditTitle->setText(initialTitle);
    EditTitle->setFocus();
}

int TFormPropertCell::showModal()
{
    FormShow();
    return platform::ui::execModal(this);
}

namespace rowtitleservices {

// The dialog asks; the main window's setRowTitle stores the title on the row, the list's
// rows in the page, moves the row's components and saves.
bool editRowTitle(QString& title)
{
    const auto dialog = std::make_unique<TFormPropertCell>();
    dialog->initialTitle = title;
    // A cleared field still gives true with an empty title, so a caller must tell a cancel by the
    // result, not by the text.
    if (dialog->showModal() != QDialog::Accepted)
        return false;
    title = dialog->EditTitle->text(); // kept as typed, spaces included
    return true;
}

} // namespace rowtitleservices
