#pragma once
#include <QDialog>

// Page-properties dialog, created per use and shown modally. Its fields come with the
// page settings; until then it changes nothing.
class TFormPageProperty : public QDialog {
    Q_OBJECT
public:
    explicit TFormPageProperty(QWidget* parent = nullptr);
};
