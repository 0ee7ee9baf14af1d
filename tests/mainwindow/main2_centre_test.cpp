/*
 * Checks how centerPanels reorders a page, along with two smaller jobs of the main form: default
 * identifiers and the colour and image pickers. A centred panel that follows an uncentred panel of
 * the same parent is moved ahead of it, in the name list as well as in the component section, and
 * the page file is rewritten. Pages are built from Entry values, opened as tab 0, and then
 * compared with the file and with the order read back. A page that needs no move must not be
 * written at all.
 */
#include "main2_testpage.h"
#include "properties/UnitColorWin.h"
#include "properties/UnitOpenImage.h"

using testpage::Entry;

namespace {

// Builds a panel entry that differs from its siblings just in name, horizontal position and
// parent, which are the values that decide a move.
Entry panel(const QString& name, const QString& where, const QString& pareant = "jFormRoot")
{
    return {name, "TJPanel", pareant, {{"positionH", where}}};
}

class CentreTest : public OpenPageTest {};

TEST_F(CentreTest, CentredPanelsAfterAnUncentredSiblingGoFirstInReverseOrder)
{
    // Expected order traced: c1 stands behind u and goes to the front, giving c1, u, v, c2; then
    // c2 does the same and lands before c1, giving c2, c1, u, v.
    const Entry u = panel("page2_jPanel1", "left"), c1 = panel("page2_jPanel2", "center"),
                v = panel("page2_jPanel3", "right"), c2 = panel("page2_jPanel4", "center");
    // Given to both the input and the expected page, so the byte comparison also proves that these
    // elements survive the rewrite.
    const QByteArray pageElements = "\t<pageWidth>1280</pageWidth>\r\n";
    openPage("2", testpage::pageXml({u, c1, v, c2}, {}, pageElements));
    FormMain->centerPanels();
    // Both sections reordered, the file written with the layout it had.
    EXPECT_EQ(readPage("page2.xml"), testpage::pageXml({c2, c1, u, v}, {}, pageElements));
    EXPECT_EQ(listed(), QStringList({"page2_jPanel4", "page2_jPanel2", "page2_jPanel1", "page2_jPanel3"}));
    EXPECT_EQ(FormMain->tabWritten[0], "true");
}

TEST_F(CentreTest, PanelsThatNeedNoMoveLeaveThePageUnwritten)
{
    // No move is due for three different reasons: the centred panels already lead, the centred
    // component is a button, or the centred panel has another parent than the left one.
    const QList<QList<Entry>> pages = {
        {panel("page2_jPanel1", "center"), panel("page2_jPanel2", "center"), panel("page2_jPanel3", "left")},
        {panel("page2_jPanel1", "left"), {"page2_jButton1", "TJButton", "jFormRoot", {{"positionH", "center"}}}},
        // siblings only count within one parent
        {panel("page2_jPanel1", "left"), panel("page2_jPanel2", "center", "page2_jPanel1")},
    };
    for (const QList<Entry>& page : pages) {
        openPage("2", testpage::pageXml(page));
        // The second page has a button at this position, and the question is put for panels alone.
        if (page[1].type == "TJPanel") {
            EXPECT_FALSE(FormMain->hasUncentredPanelBefore(page[1].name, page[1].pareant));
        }
        // Byte equality would miss a rewrite with identical content, so the file is aged first and
        // checked for a fresh write as well.
        ageFile("page2.xml");
        const QByteArray before = readPage("page2.xml");
        FormMain->centerPanels();
        EXPECT_FALSE(rewritten("page2.xml"));
        EXPECT_EQ(readPage("page2.xml"), before);
    }
}

// The parent here is a sheet, which has no entry of its own. The panel therefore lands behind
// page2_jTabControl1, the entry whose name the sheet's name starts with, and not at the front of
// the page.
TEST_F(CentreTest, ACentredPanelInAPartGoesRightAfterItsContainer)
{
    openPage("2", testpage::pageXml({
                      {"page2_jButton1", "TJButton"},
                      {"page2_jTabControl1", "TJTabControl"},
                      {"page2_jEdit1", "TJEdit"},
                      panel("page2_jPanel1", "left", "page2_jTabControl1_sheet1"),
                      panel("page2_jPanel2", "center", "page2_jTabControl1_sheet1"),
                  }));
    EXPECT_TRUE(FormMain->hasUncentredPanelBefore("page2_jPanel2", "page2_jTabControl1_sheet1"));
    FormMain->centerPanels();
    const QStringList expected{"page2_jButton1", "page2_jTabControl1", "page2_jPanel2", "page2_jEdit1",
                               "page2_jPanel1"};
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(entries(), expected);
}

TEST_F(CentreTest, WithoutATabNothingMoves)
{
    FormMain->centerPanels();
    // The log file may not exist yet, so its text is read only if it does; either way error 400
    // must not have been logged.
    EXPECT_FALSE(QFile::exists(nativeDir() + "log/log.txt") && logText().contains("error: 400"));
}

TEST_F(CentreTest, DefaultIdentifiersCarryThePagesHtmlName)
{
    FormMain->XMLDocument.loadFromText(
        "<project><treeView maxid=\"9\">"
        "<tree><id>7</id><htmlfile>index.html</htmlfile></tree>"
        "<tree><id>7</id><htmlfile>second.html</htmlfile></tree>"
        "<tree><id>8</id><htmlfile></htmlfile></tree>"
        "<tree><id>9</id><htmlfile>a.b.html</htmlfile></tree>"
        "</treeView></project>");
    struct Case {
        const char* pageId;
        const char* name;
        const char* expected;
    };
    // The part before the first underscore gives way to the html file name up to its first dot:
    // "page9_jPanel1_panel2" with "a.b.html" becomes "a_jPanel1_panel2". Later underscores stay.
    const QList<Case> cases = {
        {"7", "page7_jButton2", "index_jButton2"},   // the first entry of the page counts
        {"8", "page8_jButton2", "_jButton2"},        // no html file name
        {"9", "page9_jPanel1_panel2", "a_jPanel1_panel2"},
        {"5", "page5_jButton1", "_jButton1"},        // page not in the tree
        {"7", "jButton", "jButton"},                 // nothing to replace
    };
    for (const Case& c : cases) {
        FormMain->tabPageIds = QStringList{c.pageId};
        FormMain->currentTab = 0;
        EXPECT_EQ(FormMain->rebaseComponentName(c.name), c.expected) << c.name;
    }
    // With no current tab there is no page to take a name from, so the result is empty and the
    // failure is logged.
    FormMain->tabPageIds.clear();
    FormMain->currentTab = -1;
    EXPECT_EQ(FormMain->rebaseComponentName("page7_jButton2"), "");
    EXPECT_TRUE(logText().contains("error: 213\r\n")) << logText().toStdString();
}

TEST_F(CentreTest, PickersOpenAFreshDialogAndHandBackItsChoice)
{
    QString shownColor, colorCaption, imageCaption;
    // The queued function stands in for the user: it runs when the dialog is shown and stores the
    // choice in FormMain, from where pickColor returns it.
    platform::ui::queueModal([&](QDialog* d) {
        auto* picker = qobject_cast<TFormColorWin*>(d);
        EXPECT_NE(picker, nullptr);
        // The picker must be a new dialog, not the shared FormColorWin instance.
        EXPECT_NE(picker, FormColorWin);
        // EXPECT_NE does not end the function, so a failed cast still has to be guarded here.
        shownColor = picker ? picker->initialColor : QString();
        colorCaption = d->windowTitle();
        FormMain->pickedColor = "#FF0000";
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(FormMain->pickColor("#00FF00"), "#FF0000");
    EXPECT_EQ(shownColor, "#00FF00");
    EXPECT_EQ(colorCaption, QStringLiteral("选择颜色"));

    platform::ui::queueModal([&](QDialog* d) {
        EXPECT_NE(qobject_cast<TFormOpenImage*>(d), nullptr);
        imageCaption = d->windowTitle();
        FormMain->pickedImage = "logo.png";
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(FormMain->pickImage(), "logo.png");
    EXPECT_EQ(imageCaption, QStringLiteral("打开图片"));
    // Zero pending answers shows that both dialogs really were shown.
    EXPECT_EQ(platform::ui::pendingAnswers(), 0);
}

} // namespace
