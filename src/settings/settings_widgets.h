#pragma once
#include "mainwindow/main.h"
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

// Small pieces the project and page dialogs share.
namespace settingsui {

inline bool loggedIn(const TFormMain* m) { return m && !m->loginUser.isEmpty() && !m->loginToken.isEmpty(); }

// A grey, read-only line.
inline QLineEdit* readOnly(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    edit->setPalette(pal);
    return edit;
}

inline QToolButton* flatButton(const QString& caption, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setAutoRaise(true);
    return b;
}

} // namespace settingsui
