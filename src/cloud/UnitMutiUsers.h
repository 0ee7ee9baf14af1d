#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "多人协作": the members of the open cloud project; members are removed here and
// added through TFormMutiUsersAdd.
class TFormMutiUsers : public QDialog {
    Q_OBJECT
public:
    explicit TFormMutiUsers(QWidget* parent = nullptr);

    QTreeWidget* ListView = nullptr; // "用户名"
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void loadMembers();
    void deleteMember();
    void ButtonAddClick();
    // The member names in the list, in order.
    QStringList members() const;
    void addMember(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
};

// "增加用户": adds one member by user name.
class TFormMutiUsersAdd : public QDialog {
    Q_OBJECT
public:
    explicit TFormMutiUsersAdd(TFormMutiUsers* owner);

    QLabel* LabelUser = nullptr;
    QLineEdit* EditUser = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFormMutiUsers* m_owner;
};
