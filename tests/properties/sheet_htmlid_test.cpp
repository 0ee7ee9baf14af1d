#include "properties/sheet_fixture.h"
#include "components/UnitTexts.h"
#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>

// The id row of the sheet stores only what an id may hold: the id is written into markup
// attributes, style-sheet selectors and script names, where a quote typed into the row ended
// the attribute and the rest became markup of its own.
namespace {

class SheetHtmlIdTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        button = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 20, 100, 30});
        commit();
        w->selectComponent(button);
        showRows(QStringLiteral("类型,HtmlId"), QStringLiteral("TJButton"), QStringLiteral("按钮"));
        platform::ui::clearRecords();
        edit = sheet->edit(QStringLiteral("EditHtmlId"));
        ASSERT_NE(edit, nullptr);
    }
    QString stored() const { return inDoc(button->objectName(), QStringLiteral("htmlId")); }
    TJButton* button = nullptr;
    QLineEdit* edit = nullptr;
};

// Typed key by key, as the user does: every key release stores the id, and no stored id
// ever holds more than letters, digits and "_".
TEST_F(SheetHtmlIdTest, TypedQuotesAndHandlersNeverReachTheStoredId)
{
    edit->clear();
    const QRegularExpression idChars(QStringLiteral("^[A-Za-z0-9_]*$"));
    for (const QChar ch : QStringLiteral("btn\" onclick=\"alert(3)")) {
        QTest::keyClick(edit, ch.toLatin1());
        EXPECT_TRUE(idChars.match(stored()).hasMatch()) << qPrintable(stored());
    }
    EXPECT_EQ(stored(), QStringLiteral("page3_btnonclickalert3"));
    // The row itself keeps what was typed, behind the prefix the sheet demanded once.
    EXPECT_EQ(edit->text(), QStringLiteral("page3_btn\" onclick=\"alert(3)"));
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records()[0].text, QStringLiteral("前缀必须是page3_"));
    // Selected again, the row shows what was stored.
    w->clearSelection();
    w->selectComponent(button);
    EXPECT_EQ(edit->text(), QStringLiteral("page3_btnonclickalert3"));
}

// Pasted texts (a key release after the text changed, and leaving the row) keep their
// identifier characters only, whatever else they hold.
TEST_F(SheetHtmlIdTest, PastedTextsKeepOnlyIdentifierCharacters)
{
    const struct {
        const char* pasted;
        const char* stored;
    } cases[] = {
        {"page3_main:box 1", "page3_mainbox1"},
        {"page3_a'b<c>d&e", "page3_abcde"},
        {"page3_x：y\t", "page3_xy"},
        {"page3_按钮1", "page3_1"},
        {"page3_a-b.c$d", "page3_abcd"},
        {"page3_\r\n\"'`=", "page3_"},
        {"page3_Ok_9", "page3_Ok_9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        edit->setText(QString::fromUtf8(c.pasted));
        QTest::keyRelease(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(stored(), QString::fromUtf8(c.stored));
        edit->setText(QStringLiteral("page3_x"));
        QTest::keyRelease(edit, Qt::Key_X);
        ASSERT_EQ(stored(), QStringLiteral("page3_x"));
        // Leaving the row commits it as well.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &in);
        edit->setText(QString::fromUtf8(c.pasted));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
        EXPECT_EQ(stored(), QString::fromUtf8(c.stored));
    }
    EXPECT_TRUE(platform::ui::records().isEmpty());
}

} // namespace
