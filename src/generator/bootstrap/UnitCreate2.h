#pragma once
#include <QDialog>
#include <QString>

// Generate dialog of the Bootstrap and Mobile_Html5_MUI projects, created per use.
class TFormCreate2 : public QDialog {
    Q_OBJECT
public:
    explicit TFormCreate2(QWidget* parent = nullptr);

    // The shared name-list test; uses nothing of the form.
    static bool nameInList(const QString& name, const QString& list);
};
