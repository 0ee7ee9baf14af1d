#pragma once
#include "mainwindow/projects_fixture.h"
#include <QApplication>
#include <QMouseEvent>

// The real mouse events the dialogs' controls receive.
inline void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(2, 2);
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void hover(QWidget* w)
{
    const QPointF at(3, 3);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The designer started headless with a local projects folder (ProjectTest).
class SettingsTest : public ProjectTest {
protected:
    QString projectsDir() const { return m_dir->path() + QStringLiteral("/projects/"); }
    QString text(const QString& nativePath) const { return QString::fromUtf8(testsupport::readBytes(nativePath)); }
    // The root child's text in a project-like file.
    static QString rootValue(const QString& nativePath, const QString& element)
    {
        platform::XmlDocument doc;
        doc.loadFromFile(nativePath);
        return docread::childText(doc.documentElement(), element);
    }
};
