#include "mainwindow/tabs_fixture.h"

// A page shown after undo or redo looks as it does after reopening: laid out, with
// measured labels and their neighbours in their flow.

namespace {

using UndoLayoutTest = TabsTest;

QHash<QString, QRect> geometries(TFormMain* w, const QStringList& names)
{
    QHash<QString, QRect> out;
    for (const QString& n : names)
        if (QWidget* c = w->getComponent(n))
            out.insert(n, c->geometry());
    return out;
}

// Without the mend an undo rebuilt the page at the stored widths and left it there.
TEST_F(UndoLayoutTest, UndoAndRedoLookAsAReopenedPage)
{
    QString text = QString::fromUtf8(pageBytes(3));
    text.replace(QStringLiteral("<htmlId>label1</htmlId>"),
                 QStringLiteral("<htmlId>label1</htmlId><text>一段相当长的标签文字，比九十六像素宽得多</text>"));
    testsupport::writeBytes(pageFile(3), text.toUtf8());
    open(3);
    const QStringList names = {QStringLiteral("page3_jButton1"), QStringLiteral("page3_jLabel1")};
    ASSERT_NE(geometries(w, names).value(QStringLiteral("page3_jLabel1")).width(), 96); // measured, not stored

    QWidget* button = w->getComponent(QStringLiteral("page3_jButton1"));
    ASSERT_NE(button, nullptr);
    w->selectComponent(button);
    w->savePage(QStringLiteral("redo"));
    change(QStringLiteral("1000"));
    w->savePage(QStringLiteral("redo"));
    w->undoPage();
    const QHash<QString, QRect> undone = geometries(w, names);
    // The same state closed and opened again.
    w->savePage(QStringLiteral("No Redo"));
    w->closePageTab(w->currentTab, QStringLiteral("noprompt"));
    open(3);
    EXPECT_EQ(undone, geometries(w, names));
}

} // namespace
