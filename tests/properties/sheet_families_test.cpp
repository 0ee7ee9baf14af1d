/*
 * Follows property sheet edits from the control to each place they must reach: the page document,
 * the live component, the page's mark, the newest undo snapshot and the page file. The fixture
 * sends Qt events to the sheet's own widgets and offers readers for those places. A table drives
 * one test, with a row for each way of committing a value, and a second test clears a colour
 * again. In both, the component is added, committed and selected before the edit, so that what is
 * seen afterwards comes from the edit.
 */
#include "properties/sheet_fixture.h"
#include "components/UnitContainers.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitSwitchTag.h"
#include "components/UnitTexts.h"
#include "properties/UnitColorWin.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <functional>

namespace sheet_families {

// One value edit per commit family, made through the real sheet widgets on a
// component the user selected: the page document stores exactly what was entered, the
// live component shows it, the page is marked, and the edit reaches an undo snapshot.
class SheetFamiliesTest : public SheetTest {
protected:
    // The flag tells whether the tab is written, as text, so "false" means there are changes not
    // yet saved.
    bool marked() const { return w->tabWritten[w->currentTab] == QLatin1String("false"); }
    // Picks the highest number after the last dot. The comparison is numeric because as text ".10"
    // would sort before ".9". Without snapshots the result is empty.
    QByteArray newestSnapshot() const
    {
        const QStringList all = snapshots(QStringLiteral("page3"));
        int newest = -1;
        for (const QString& s : all)
            newest = std::max(newest, s.section(QLatin1Char('.'), -1).toInt());
        return newest < 0 ? QByteArray() : snapshot(QStringLiteral("page3"), newest);
    }
    QString inSnapshot(const QString& name, const QString& element) const
    {
        platform::XmlDocument doc;
        doc.loadFromText(QString::fromUtf8(newestSnapshot()));
        const platform::XmlNode e = doc.documentElement().findChild(QStringLiteral("componet")).findChild(name);
        const platform::XmlNode v = e.isNull() ? e : e.findChild(element);
        return v.isNull() ? QStringLiteral("<none>") : v.text();
    }
    QLineEdit* field(const char* name) const { return sheet->edit(QLatin1String(name)); }
    // setText alone sends no key event; the release is what makes the row commit. A release
    // without a press types nothing, so the text stays as given.
    static void typeAndRelease(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        QTest::keyRelease(e, Qt::Key_Space);
    }
    // For rows that commit on Return and not on each key.
    static void typeAndEnter(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Only prepares the creation: the component is added when the loop calls the function, after
    // that round's SetUpPage. The name is kept as a pointer, so pass a literal.
    template <class T>
    std::function<QWidget*()> make(const char* name, QRect r = {20, 20, 120, 40})
    {
        return [this, name, r]() -> QWidget* { return add<T>(QLatin1String(name), r); };
    }
};

// `stored` and `expectShown` are separate because a component may show a value in another form
// than the document keeps, such as "#00ff00" shown as "#00FF00".
struct Family {
    const char* what;
    std::function<QWidget*()> make;
    const char* control; // must be among the rows the selection shows
    std::function<void()> act;
    const char* element;
    QString stored;
    std::function<QString(QWidget*)> shown; // what the live component shows
    QString expectShown;
};


QString colourOf(QWidget* c, QPalette::ColorRole role) { return c->palette().color(role).name(QColor::HexRgb).toUpper(); }

TEST_F(SheetFamiliesTest, EveryCommitFamilyStoresShowsMarksAndSnapshots)
{
    // Holds characters that XML must escape and two trailing spaces, so lost escaping or trimming
    // shows up in the document, the snapshot or the file.
    const QString odd = QStringLiteral("a <b> & \"c\"  ");
    const std::vector<Family> families = {
        {"text, on each key", make<TJButton>("page3_jButton1"), "EditText",
         [&] { typeAndRelease(field("EditText"), odd); }, "text", odd,
         [](QWidget* c) { return static_cast<TJButton*>(c)->Text(); }, odd},
        {"text with apply, on each key", make<TJEdit>("page3_jEdit1"), "EditPlaceholder",
         [this] { typeAndRelease(field("EditPlaceholder"), QStringLiteral("电话 / tel")); },
         "placeholder", QStringLiteral("电话 / tel"), [](QWidget* c) { return static_cast<TJEdit*>(c)->Text(); },
         QStringLiteral("电话 / tel")},
        {"memo lines", make<TJMemo>("page3_jMemo1"), "MemoMemo",
         [this] {
             // The line feed is stored as CR LF, and the live memo's text ends with one more CR
             // LF: "one\ntwo" is stored as "one\r\ntwo" and shown as "one\r\ntwo\r\n".
             sheet->MemoMemo->setPlainText(QStringLiteral("one\ntwo"));
             QTest::keyRelease(sheet->MemoMemo, Qt::Key_O);
         },
         "memo", QStringLiteral("one\r\ntwo"), [](QWidget* c) { return static_cast<TJMemo*>(c)->Memo->Text(); },
         QStringLiteral("one\r\ntwo\r\n")},
        {"number, on Enter", make<TJButton>("page3_jButton2"), "EditWidth",
         [this] { typeAndEnter(field("EditWidth"), QStringLiteral("133")); }, "width", QStringLiteral("133"),
         [](QWidget* c) { return QString::number(c->width()); }, QStringLiteral("133")},
        {"colour, on Enter", make<TJLabel>("page3_jLabel1"), "EditFontColor",
         [this] { typeAndEnter(field("EditFontColor"), QStringLiteral("#00ff00")); }, "fontColor",
         QStringLiteral("#00ff00"),
         // A label paints its text with its font colour, not with its palette.
         [](QWidget* c) { return platform::toQColor(static_cast<TJLabel*>(c)->FontColor()).name(QColor::HexRgb).toUpper(); },
         QStringLiteral("#00FF00")},
        {"colour from the swatch's picker", make<TJPanel>("page3_jPanel1"), "panelBackgroundColor",
         [this] {
             // Queued before the click, since the click opens the picker and returns only after it
             // has closed.
             platform::ui::queueModal([](QDialog* d) {
                 auto* picker = qobject_cast<TFormColorWin*>(d);
                 EXPECT_NE(picker, nullptr);
                 if (!picker)
                     return int(QDialog::Rejected);
                 picker->EditHex->setText(QStringLiteral("#123456"));
                 picker->acceptColor();
                 return d->result();
             });
             QTest::mouseClick(ctl(QStringLiteral("panelBackgroundColor")), Qt::LeftButton);
         },
         "backgroundColor", QStringLiteral("#123456"), [](QWidget* c) { return static_cast<TJPanel*>(c)->backgroundColor(); },
         QStringLiteral("#123456")},
        {"choice, on a pick", make<TJPanel>("page3_jPanel2"), "ComboBoxPanelBorder",
         [this] {
             QComboBox* box = sheet->combo(QStringLiteral("ComboBoxPanelBorder"));
             const int at = box->findText(QStringLiteral("dashed"));
             // A failed ASSERT leaves only this lambda; the loop carries on and its own checks
             // then fail.
             ASSERT_GE(at, 0);
             box->setCurrentIndex(at);
             // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
             // the test sends it itself.
             emit box->activated(at);
         },
         "panelBorder", QStringLiteral("dashed"), [](QWidget* c) { return static_cast<TJPanel*>(c)->LineType(); },
         QStringLiteral("dashed")},
        {"font size, typed", make<TJTag>("page3_jTag1"), "ComboBoxFontSize",
         [this] {
             QComboBox* box = sheet->combo(QStringLiteral("ComboBoxFontSize"));
             box->setEditText(QStringLiteral("1"));
             // The 7 goes in after the 1 already there, giving 17. A real key press is needed
             // because setEditText does not raise the line edit's textEdited signal.
             QTest::keyClick(box->lineEdit(), Qt::Key_7);
         },
         "fontSize", QStringLiteral("17"), [](QWidget* c) { return static_cast<TJTag*>(c)->FontSize(); },
         QStringLiteral("17")},
    };

    for (const Family& f : families) {
        SCOPED_TRACE(f.what);
        // Runs for each row, so that no row works on the page left by the one before.
        SetUpPage();
        QWidget* c = f.make();
        // Comes before the selection so that adding the component is settled and not taken for the
        // edit; the page must still be unmarked after selecting.
        commit();
        w->selectComponent(c);
        ASSERT_FALSE(marked()) << "selecting marked the page";
        QWidget* control = ctl(QLatin1String(f.control));
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible()) << f.control << " is not among the rows shown";
        f.act();
        // Checked before savePage, which proves that the edit itself reached the document.
        EXPECT_EQ(inDoc(c->objectName(), QLatin1String(f.element)), f.stored);
        EXPECT_EQ(f.shown(c), f.expectShown);
        EXPECT_TRUE(marked());
        // The snapshot and the file are compared only after this call, and the mark before it.
        w->savePage(QStringLiteral("redo"));
        EXPECT_GT(snapshotCount(), baseSnapshots);
        EXPECT_EQ(inSnapshot(c->objectName(), QLatin1String(f.element)), f.stored);
        EXPECT_EQ(inFile(c->objectName(), QLatin1String(f.element)), f.stored);
        w->clearSelection();
    }
}

TEST_F(SheetFamiliesTest, ClearingARowStoresEmptyAndResetsTheSwatchAndTheComponent)
{
    auto* panel = add<TJPanel>(QStringLiteral("page3_jPanel1"), {20, 20, 200, 100});
    commit();
    w->selectComponent(panel);
    // Gives the row a colour first, so that clearing it has something to remove.
    typeAndEnter(field("EditBackgroundColor"), QStringLiteral("#ff0000"));
    ASSERT_EQ(panel->backgroundColor(), QStringLiteral("#ff0000"));
    w->savePage(QStringLiteral("redo"));
    w->markSaved(w->currentTab);
    // Counted after the save, so a higher count later can only come from the click.
    const int before = snapshotCount();

    auto* x = sheet->control<QToolButton>(QStringLiteral("SpeedButtonBackgroundColorFree"));
    ASSERT_TRUE(x && x->isVisible());
    QTest::mouseClick(x, Qt::LeftButton);
    EXPECT_EQ(inDoc(panel->objectName(), QStringLiteral("backgroundColor")), QString());
    EXPECT_EQ(panel->backgroundColor(), QString());
    // The stored colour is empty, but the swatch has to show something and goes back to white.
    EXPECT_EQ(colourOf(ctl(QStringLiteral("panelBackgroundColor")), QPalette::Window), QStringLiteral("#FFFFFF"));
    // This row marks, then saves: the page is written and the snapshot taken at once.
    EXPECT_EQ(inFile(panel->objectName(), QStringLiteral("backgroundColor")), QString());
    EXPECT_GT(snapshotCount(), before);
    EXPECT_EQ(inSnapshot(panel->objectName(), QStringLiteral("backgroundColor")), QString());
}

} // namespace sheet_families
