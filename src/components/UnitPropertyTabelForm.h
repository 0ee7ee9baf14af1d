#pragma once
#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// The common frame of the four small grid dialogs: fixed client size, Tahoma 8,
// a borderless panel for the inputs and the two buttons under it.
namespace tabelform {

inline QWidget* setUp(QDialog* dialog, int width, int height)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(width, height);
    dialog->setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* panel = new QWidget(dialog);
    panel->setGeometry(8, 8, width - 16, height - 56);
    return panel;
}

inline QSpinBox* spin(QWidget* panel, int x, int y, int min, int value)
{
    auto* box = new QSpinBox(panel);
    box->setRange(min, 9000);
    box->setValue(value);
    box->setGeometry(x, y, 100, 22);
    return box;
}

inline void buttons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel)
{
    ok = new QPushButton(dialog);
    cancel = new QPushButton(dialog);
    const int y = dialog->height() - 40;
    ok->setGeometry(dialog->width() / 2 - 100, y, 80, 28);
    cancel->setGeometry(dialog->width() / 2 + 20, y, 80, 28);
    ok->setDefault(true);
}

// Places the dialog at the centre of its parent window and shows it modally.
int showCentred(QDialog* dialog);

} // namespace tabelform
