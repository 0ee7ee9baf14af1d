/*
 * Lists the users of a cloud project and adds or removes them through the service. The list is
 * loaded once, while the dialog is constructed; after that a row is added or deleted only when the
 * service has answered "0", so it follows the service without being loaded again.
 * TFormMutiUsersAdd works on its owner's list: it checks a new name against members() and hands an
 * accepted one to addMember. Both dialogs leave the reply codes they have in common to
 * handledSharedCode.
 */
#include "cloud/UnitMutiUsers.h"
#include "cloud/UnitHttp.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/http.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString membersNetworkError() { return getLangText(QStringLiteral("网络连接错误！"), 10552); }

// The shared codes of the member requests: "9" logs in again, "5" to "8" say why.
// True when the code was one of them.
bool handledSharedCode(const QString& code)
{
    if (code == QLatin1String("9")) {
        // The code "9" can only have come from FormHttp, so the pointer needs no test. The refused
        // request is not repeated: after the login the user has to click again. Only loadMembers
        // asks again by itself.
        FormHttp->reloginRequired();
        return true;
    }
    return TFormHttp::showSharedRefusal(code);
}

} // namespace

TFormMutiUsers::TFormMutiUsers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMutiUsers"));
    setFixedSize(464, 331);
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setGeometry(8, 8, 448, 270);
    ListView->setColumnCount(1);
    ListView->setHeaderLabels({QStringLiteral("用户名")});
    ListView->setColumnWidth(0, 445);
    ListView->setRootIsDecorated(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Names are read-only here, as a change typed into a row would not reach the service.
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ButtonAdd = new QPushButton(this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonAdd->setGeometry(192, 292, 84, 28);
    ButtonDelete = new QPushButton(this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    ButtonDelete->setGeometry(282, 292, 84, 28);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(372, 292, 84, 28);
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { deleteMember(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(getLangText(QStringLiteral("多人协作"), 10651));
    ButtonAdd->setText(getLangText(QStringLiteral("增加用户"), 10652));
    ButtonDelete->setText(getLangText(QStringLiteral("删除用户"), 10653));
    ButtonCancel->setText(getLangText(QStringLiteral("退出"), 10014));
    // Comes last because it fills ListView. It runs inside the constructor, so an error message or
    // a login appears before this dialog is shown.
    loadMembers();
}

void TFormMutiUsers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ButtonAdd->setFocus();
}

void TFormMutiUsers::loadMembers()
{
    // "9" logs in again and asks once more; a login dialog left without a login leaves
    // no credential, so the next request sends nothing and the loop ends.
    for (;;) {
        // The first line of the reply is the code and the rest are names, one to a line: "0",
        // "user1", "user2" gives two rows.
        const QStringList lines = platform::http::replyLines(FormHttp ? FormHttp->requestProjectUsers().toUtf8() : QByteArray());
        if (lines.isEmpty()) {
            platform::ui::message(membersNetworkError());
            return;
        }
        if (lines.first() == QLatin1String("9")) {
            FormHttp->reloginRequired();
            continue;
        }
        if (lines.first() == QLatin1String("0")) {
            // Clearing comes only after a good reply, so the rows are replaced and not added to.
            ListView->clear();
            for (int i = 1; i < lines.size(); ++i)
                addMember(lines[i]);
        }
        return;
    }
}

// Gives the names as the rows show them; the add dialog uses this to find duplicates without
// asking the service.
QStringList TFormMutiUsers::members() const
{
    QStringList names;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        names << ListView->topLevelItem(i)->text(0);
    return names;
}

void TFormMutiUsers::addMember(const QString& name)
{
    // Constructing the item with the tree as parent appends it as a row and gives the tree
    // ownership, so the pointer need not be kept.
    new QTreeWidgetItem(ListView, QStringList{name});
}

void TFormMutiUsers::deleteMember()
{
    const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
    if (selected.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请选择要删除的用户！"), 10657));
        return;
    }
    // A QTreeWidget selects a single row unless told otherwise, so the first selected item is the
    // only one.
    QTreeWidgetItem* row = selected.first();
    const QString name = row->text(0);
    // Users cannot remove themselves from the project; the comparison is exact, including case.
    if (Program && name == Program->loginUser) {
        platform::ui::message(getLangText(QStringLiteral("不能删除该用户！"), 10658));
        return;
    }
    if (!platform::ui::confirm(getLangText(QStringLiteral("确定要将改用户从本项目移除吗？"), 10656)))
        return;
    // The project is named by OpenProject's cloud id, so a project must be open when this runs.
    const QStringList lines = platform::http::replyLines(
        FormHttp ? FormHttp->requestDeleteProjectUser(name, OpenProject->cloudProjectId).toUtf8() : QByteArray());
    if (lines.isEmpty()) {
        platform::ui::message(membersNetworkError());
        return;
    }
    if (lines.first() == QLatin1String("0")) {
        // Deleting the item also takes it out of the tree. The row must not be touched after this,
        // and for other codes it stays in the list.
        delete row;
        ListView->setFocus();
        return;
    }
    handledSharedCode(lines.first());
}

void TFormMutiUsers::ButtonAddClick()
{
    // Nothing is left to do after the dialog closes: on success it has already put the new row
    // into this list.
    TFormMutiUsersAdd dialog(this);
    platform::ui::execModal(&dialog);
}

// The owner is both the Qt parent and the list worked on, so it must not be null and must outlive
// this dialog.
TFormMutiUsersAdd::TFormMutiUsersAdd(TFormMutiUsers* owner) : QDialog(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("FormMutiUsersAdd"));
    setFixedSize(358, 179);
    LabelUser = new QLabel(this);
    LabelUser->setGeometry(24, 40, 310, 20);
    EditUser = new QLineEdit(this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setGeometry(24, 66, 310, 24);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(166, 136, 80, 28);
    // Enter in the name box presses this button.
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(254, 136, 80, 28);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(getLangText(QStringLiteral("增加用户"), 10652));
    LabelUser->setText(getLangText(QStringLiteral("输入用户名："), 10654));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormMutiUsersAdd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EditUser->setFocus();
}

void TFormMutiUsersAdd::ButtonOkClick()
{
    const QString name = EditUser->text();
    // Tested before the request, so a name already listed costs no call. The match is on the whole
    // text and minds case: "User1" passes when "user1" is listed.
    if (m_owner->members().contains(name)) {
        platform::ui::message(getLangText(QStringLiteral("该用户已经添加！"), 10655));
        EditUser->setFocus();
        return;
    }
    const QString code = FormHttp ? FormHttp->requestAddProjectUser(name, OpenProject->cloudProjectId) : QString();
    if (code == QLatin1String("0")) {
        // The row goes in before the dialog closes, which saves the owner a reload.
        m_owner->addMember(name);
        accept();
    } else if (code == QLatin1String("1")) {
        platform::ui::message(getLangText(QStringLiteral("用户名不存在！"), 10616));
        EditUser->setFocus();
    } else if (!handledSharedCode(code)) {
        // Reached by an empty code, as when FormHttp is missing, and by codes that nothing above
        // has handled. The dialog stays open after each failure, so the name can be corrected or
        // sent again.
        platform::ui::message(membersNetworkError());
    }
}
