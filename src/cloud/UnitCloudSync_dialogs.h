#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class TFormCloudSync;

// The conflict dialogs of a sync run. Their choices edit the run's change lists;
// "取消" sets the run's cancel request.

// Rows with a check box each ("keep local" when ticked) and a sort on column clicks.
class TFormCompList : public QDialog {
    Q_OBJECT
public:
    TFormCompList(TFormCloudSync* sync, QWidget* parent);
    QTreeWidget* ListView = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *ButtonSelectAll = nullptr, *ButtonNoSelectAll = nullptr, *ButtonOk = nullptr, *ButtonCancel = nullptr;
    bool sortAscending = true;
    void checkAll(bool on);
    void sortByColumn(int column);
    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    void addRow(const QStringList& texts);
    virtual void applyRow(const QString& name, bool keepLocal) = 0;
    TFormCloudSync* m_sync;
};

class TFormCompPage : public TFormCompList {
    Q_OBJECT
public:
    TFormCompPage(TFormCloudSync* sync, QWidget* parent = nullptr);

protected:
    void applyRow(const QString& name, bool keepLocal) override;
};

class TFormCompFile : public TFormCompList {
    Q_OBJECT
public:
    TFormCompFile(TFormCloudSync* sync, QWidget* parent = nullptr);

protected:
    void applyRow(const QString& name, bool keepLocal) override;
};

class TFormPageChild : public QDialog {
    Q_OBJECT
public:
    TFormPageChild(TFormCloudSync* sync, QWidget* parent = nullptr);
    QLabel *LabelLocal = nullptr, *LabelServer = nullptr;
    QTreeWidget *TreeViewLocal = nullptr, *TreeViewServer = nullptr;
    QPushButton *ButtonLocal = nullptr, *ButtonServer = nullptr, *ButtonCancel = nullptr;
    void ButtonLocalClick();
    void ButtonServerClick();
    void ButtonCancelClick();

private:
    TFormCloudSync* m_sync;
};
