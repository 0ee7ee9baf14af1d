/*
 * Checks that giving a page a new html name in the property dialog carries the new prefix into
 * component ids, scripts and events. The fixture opens page 1, components are written straight
 * into its XML document, and pressing OK in the dialog does the renaming. The assertions then load
 * the page file from disk, so the save is covered along with the rename. A table test calls the
 * text replacement alone to pin down where an id begins and ends.
 */
#include "settings/PageProperty.h"
#include "settings/settings_fixture.h"
#include <QPushButton>

namespace pageproperty_test {

using platform::XmlNode;

class PageIdRebaseTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        newProject();
        newPageThrough(&TFormMain::openAddPage);
        // The selection has to come first: openSelectedPage() takes no argument and goes by the
        // tree's current item.
        w->TreeView->setCurrentItem(w->findPageNode(1));
        w->openSelectedPage();
    }
    XmlNode page() const { return w->XMLDocumentPage->documentElement(); }
    // An empty event adds no events element, so such a component tests the htmlId alone.
    XmlNode addComponent(const QString& name, const QString& htmlId, const QString& event = QString())
    {
        XmlNode c = page().child(QStringLiteral("componet")).addChild(name);
        c.addChild(QStringLiteral("type")).setText(QStringLiteral("TJButton"));
        c.addChild(QStringLiteral("name")).setText(name);
        c.addChild(QStringLiteral("htmlId")).setText(htmlId);
        if (!event.isEmpty())
            c.child(QStringLiteral("events")).addChild(QStringLiteral("event")).addChild(QStringLiteral("eventText")).setText(event);
        return c;
    }
    void okWith(const QString& html)
    {
        TFormPageProperty dialog(w);
        dialog.show();
        dialog.EditHtml->setText(html);
        dialog.ButtonOk->click();
    }
};

// Only the last component's prefix reached the page script and the page events: with
// components of different prefixes the scripts went on naming ids that no longer exist.
TEST_F(PageIdRebaseTest, ScriptsAndEventsFollowEveryRenamedId)
{
    // page3_button1 is the beginning of page3_button10, and the events name other components' ids,
    // one in capitals. Replacing plain substrings, or just a component's own id, would fail here.
    addComponent(QStringLiteral("page1_b1"), QStringLiteral("page3_button1"), QStringLiteral("my_box.show();page3_button10.hide();"));
    addComponent(QStringLiteral("page1_b2"), QStringLiteral("my_box"), QStringLiteral("PAGE3_button1.click()"));
    addComponent(QStringLiteral("page1_b3"), QStringLiteral("page3_button10"));
    addComponent(QStringLiteral("page1_b4"), QStringLiteral("header"));
    // Ids match in either case: My_Box becomes login_box. A letter touching the id blocks the
    // match, so my_boxes and xmy_box stay, while page3_button1_obj becomes login_button1_obj.
    page().child(QStringLiteral("scriptText"))
        .setText(QStringLiteral("page3_button1.x(); My_Box.show(); $('#page3_button10'); my_boxes; page3_button1_obj; header; xmy_box"));
    page().child(QStringLiteral("bodyEvents")).addChild(QStringLiteral("event")).addChild(QStringLiteral("eventText")).setText(QStringLiteral("my_box.hide()"));
    okWith(QStringLiteral("login.html"));

    platform::XmlDocument doc;
    doc.loadFromFile(w->projectDir + QStringLiteral("pages\\page1.xml"));
    const XmlNode components = doc.documentElement().findChild(QStringLiteral("componet"));
    const auto of = [&](const char* name, const char* element) {
        const XmlNode c = components.findChild(QString::fromLatin1(name));
        if (QByteArray(element) == "event")
            return c.findChild(QStringLiteral("events")).childAt(0).findChild(QStringLiteral("eventText")).text();
        return c.findChild(QString::fromLatin1(element)).text();
    };
    EXPECT_EQ(of("page1_b1", "htmlId"), QStringLiteral("login_button1"));
    EXPECT_EQ(of("page1_b2", "htmlId"), QStringLiteral("login_box"));
    EXPECT_EQ(of("page1_b3", "htmlId"), QStringLiteral("login_button10"));
    // Without an underscore there is no prefix to swap, so this id stays.
    EXPECT_EQ(of("page1_b4", "htmlId"), QStringLiteral("header"));
    EXPECT_EQ(of("page1_b1", "event"), QStringLiteral("login_box.show();login_button10.hide();"));
    EXPECT_EQ(of("page1_b2", "event"), QStringLiteral("login_button1.click()"));
    EXPECT_EQ(docread::childText(doc.documentElement(), QStringLiteral("scriptText")),
              QStringLiteral("login_button1.x(); login_box.show(); $('#login_button10'); my_boxes; login_button1_obj; header; xmy_box"));
    EXPECT_EQ(doc.documentElement().findChild(QStringLiteral("bodyEvents")).childAt(0).findChild(QStringLiteral("eventText")).text(),
              QStringLiteral("login_box.hide()"));
}

TEST(PageIdRebase, RenamedIdsAreWholeWords)
{
    const QHash<QString, QString> renamed{{QStringLiteral("p_a"), QStringLiteral("login_a")},
                                          {QStringLiteral("p_a_b"), QStringLiteral("login_a_b")}};
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"p_a", "login_a"},           {"P_A()", "login_a()"},       {"p_ab", "p_ab"},
        {"xp_a", "xp_a"},             {"p_a_b", "login_a_b"},       {"p_a_c", "login_a_c"},
        {"$p_a", "$p_a"},             {"#p_a.p_a", "#login_a.login_a"}, {"", ""},
        {"p_", "p_"},                 {"中p_a", "中p_a"},              {"p_a_", "login_a_"},
    };
    // An underscore after the id still ends it: p_a_c becomes login_a_c though only p_a is in the
    // map. A letter or $ before the id blocks the match, while # and . do not.
    for (const auto& c : cases)
        EXPECT_EQ(TFormPageProperty::renamedIds(QString::fromUtf8(c.text), renamed), QString::fromUtf8(c.expected)) << c.text;
}

} // namespace pageproperty_test
