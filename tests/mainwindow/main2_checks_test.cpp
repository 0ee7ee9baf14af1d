/*
 * Checks the page check, which collects findings about the open page as a list of lines and shows
 * them in one message. Findings are repeated html ids, repeated html names, and border layouts
 * without a centre region. Most tests build a page from entries, open it and compare pageFindings
 * directly; checkPage is run where the message, the unchanged document or the raised error
 * matters.
 */
#include "main2_testpage.h"

using testpage::Entry;

namespace {

class PageCheckTest : public OpenPageTest {};

// Numbers the component names so that they stay distinct while htmlId and htmlName may repeat; a
// clash can then come from the values under test alone.
Entry withIds(int n, const QString& htmlId, const QString& htmlName = QString())
{
    return {QStringLiteral("page2_jButton%1").arg(n), QStringLiteral("TJButton"), QStringLiteral("jFormRoot"),
            {{QStringLiteral("htmlId"), htmlId}, {QStringLiteral("htmlName"), htmlName}}};
}

struct FindingsCase {
    const char* what;
    // One component per pair, the html id first and the html name second.
    QList<std::pair<QString, QString>> idsAndNames;
    QStringList expected;
};

TEST_F(PageCheckTest, DuplicateIdentifiersAndNamesAreListedOncePerOccurrence)
{
    const QString idHead = QStringLiteral("页面Id有重复：");
    const QString nameHead = QStringLiteral("页面name有重复：");
    // Each group of findings is a heading, one line per occurrence and a closing empty line. The
    // ids b, a, a, b give b, b, a, a: values are grouped by where they first occur, not sorted.
    const QList<FindingsCase> cases = {
        {"an id three times among others", {{"a", ""}, {"b", ""}, {"a", ""}, {"c", ""}, {"a", ""}},
         {idHead, "a", "a", "a", ""}},
        {"groups in order of first occurrence", {{"b", ""}, {"a", ""}, {"a", ""}, {"b", ""}},
         {idHead, "b", "b", "a", "a", ""}},
        {"names only", {{"a", "x"}, {"b", "x"}}, {nameHead, "x", "x", ""}},
        {"ids only", {{"a", "x"}, {"a", "y"}}, {idHead, "a", "a", ""}},
        {"ids before names", {{"a", "x"}, {"a", "x"}}, {idHead, "a", "a", "", nameHead, "x", "x", ""}},
        {"spaces around do not count, case does", {{" a", ""}, {"a ", ""}, {"A", ""}}, {idHead, "a", "a", ""}},
        {"empty values are no duplicates", {{"", ""}, {"", ""}, {"  ", ""}}, {}},
    };
    for (const FindingsCase& c : cases) {
        QList<Entry> page;
        for (int i = 0; i < c.idsAndNames.size(); ++i)
            page << withIds(i + 1, c.idsAndNames[i].first, c.idsAndNames[i].second);
        openPage(QStringLiteral("2"), testpage::pageXml(page));
        EXPECT_EQ(FormMain2->pageFindings(), c.expected) << c.what;
    }
}

TEST_F(PageCheckTest, ShowsTheFindingsInOneMessageAndChangesNothing)
{
    openPage(QStringLiteral("2"), testpage::pageXml({withIds(1, "a"), withIds(2, "b"), withIds(3, "a"),
                                                      {"page2_jLabel1", "TJLabel"}}));
    // Compared again after the check, because looking up a value must leave the document's text as
    // it was.
    const QString before = m_page.toText();
    FormMain2->checkPage();
    // Fatal, since the next lines index the first record.
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records()[0].kind, "message");
    // The finding lines joined by line breaks: the closing empty line of the group is what
    // produces the break at the end.
    EXPECT_EQ(platform::ui::records()[0].text, QStringLiteral("页面Id有重复：\r\na\r\na\r\n"));
    // Reading the label's missing htmlId must not add one to the open document.
    EXPECT_EQ(m_page.toText(), before);

    // The earlier message has to go, or the page without duplicates would seem to have caused it.
    platform::ui::clearRecords();
    openPage(QStringLiteral("2"), testpage::pageXml({withIds(1, "a"), withIds(2, "b")}));
    FormMain2->checkPage();
    EXPECT_TRUE(platform::ui::records().isEmpty());
}

TEST_F(PageCheckTest, BorderLayoutsNeedACentreRegionInHtml5AndJqueryOnly)
{
    // The parent is free to choose, so a region can also be given to a container other than the
    // one checked.
    auto region = [](int n, const QString& pareant, const QString& where) {
        return Entry{QStringLiteral("page2_jRegion%1").arg(n), "TJRegion", pareant, {{"region", where}}};
    };
    const Entry border{"page2_jContainer1", "TJContainer", "jFormRoot", {{"layout", "border"}}};
    const QString finding = QStringLiteral("page2_jContainer1是border布局，必须有一个center区域！");
    struct Case {
        const char* frame;
        QList<Entry> page;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"html5", {border, region(1, "page2_jContainer1", "north"), region(2, "page2_jContainer1", "south")}, {finding}},
        {"Jquery", {border}, {finding}},
        {"html5", {border, region(1, "page2_jContainer1", "north"), region(2, "page2_jContainer1", "center")}, {}},
        // a centre of another container does not count
        {"html5", {border, region(1, "page2_jContainer9", "center")}, {finding}},
        {"Bootstrap", {border, region(1, "page2_jContainer1", "north")}, {}},
        {"Ext4.1", {border}, {}},
        // a border region is checked like a container
        {"html5",
         {{"page2_jRegion7", "TJRegion", "jFormRoot", {{"region", "center"}, {"layout", "border"}}}},
         {QStringLiteral("page2_jRegion7是border布局，必须有一个center区域！")}},
    };
    for (const Case& c : cases) {
        // Set before the findings are asked for, as the same border container is reported for
        // html5 and Jquery but accepted for Bootstrap and Ext4.1.
        FormMain->projectFrame = c.frame;
        openPage(QStringLiteral("2"), testpage::pageXml(c.page));
        EXPECT_EQ(FormMain2->pageFindings(), c.expected) << c.frame;
    }
}

TEST_F(PageCheckTest, WithoutAnOpenPageTheCheckRaisesForItsCaller)
{
    // The error reaches the caller instead of being turned into a message, so the recorder stays
    // empty.
    EXPECT_THROW(FormMain2->checkPage(), platform::EAccessError);
    EXPECT_TRUE(platform::ui::records().isEmpty());
}

} // namespace
