/*
 * Opens the rich text editor on a component's text or on the page's note, acts on it while it is
 * modal, and then checks the property sheet, the note file and the page's snapshots. Each dialog
 * test hands its actions to run(), which queues them before the dialog opens. Values wanted from
 * inside are copied to locals there and compared once run() returns. The last test needs no dialog
 * and calls the note reader directly.
 */
#include "platform/webview.h"
#include "properties/UnitPropertyMutitext.h"
#include "properties/UnitPropertyMutitextHtml.h"
#include "properties/texteditors_fixture.h"
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class RichTextEditorTest : public TextEditorsTest {
protected:
    // Evaluates a JavaScript expression with `d` bound to the editable div directly under body.
    // Actions are written as a comma expression, such as (action, 1), so the same return statement
    // serves them.
    static QString block(TFormPropertyMutitext* d, const QString& what)
    {
        return d->WebBrowser->evaluate(QStringLiteral("(function () { var d = document.querySelector('body > "
                                                      "div[contenteditable]'); return %1; })()")
                                           .arg(what))
            .toString();
    }
    // Runs the editor the way its opener does, with `drive` acting on it while it shows.
    void run(const QString& mode, const std::function<void(TFormPropertyMutitext*)>& drive)
    {
        // The callback has to be queued first, since the opener below does not return until the
        // dialog is done. It captures `drive` by reference, which holds because it runs before
        // this method returns.
        platform::ui::queueModal([&](QDialog* dialog) {
            auto* d = qobject_cast<TFormPropertyMutitext*>(dialog);
            if (d)
                drive(d);
            return d ? d->result() : int(QDialog::Rejected);
        });
        if (mode == QLatin1String("pageNote"))
            w->editPageNote();
        else
            TFormPropertyMutitext::openEditor(mode);
    }
    QString noteFile() const { return native(QStringLiteral("pages/page3.htm")); }
    // Takes text with bare \n; a \r\n in the input would come out as \r\r\n.
    static QByteArray crlf(const char* text)
    {
        return QByteArray(text).replace("\n", "\r\n");
    }
};

// Stored HTML comes from project files: showing it for editing must not run its scripts or
// handlers, and OK stores what the block holds, wide characters included.
TEST_F(RichTextEditorTest, StoredScriptsAndHandlersShowWithoutRunningAndOkStoresTheEdit)
{
    addEntry(QStringLiteral("page3_jHtml1"), QStringLiteral("TJHtml"), QStringLiteral("html1"));
    // Taken after the entry is added, so that newSnapshots() below counts what OK does and not
    // this preparation.
    commit();
    // Three ways to run code from markup: a script element, a failing image and an SVG load. Each
    // would set its own data attribute on body, so the probe below can tell them apart.
    FormProperty->EditMutiText->setPlainText(
        QStringLiteral("<p>甲𠀀</p><script>document.body.setAttribute('data-ran', '1');</script>"
                       "<img src=\"missing.png\" onerror=\"document.body.setAttribute('data-err', '1')\">"
                       "<svg onload=\"document.body.setAttribute('data-load', '1')\"></svg>"));
    QString ran, scripts, title;
    run(QStringLiteral("editText"), [&](TFormPropertyMutitext* d) {
        title = d->windowTitle();
        // An absent attribute gives null, which String() turns into "null"; had the script run,
        // the first part would read "1".
        ran = d->WebBrowser->evaluate(QStringLiteral("['ran', 'err', 'load'].map(function (k) {"
                                                     " return String(document.body.getAttribute('data-' + k)); }).join('|')"))
                  .toString();
        scripts = block(d, QStringLiteral("d.getElementsByTagName('script').length"));
        // The user types at the end of the block.
        d->WebBrowser->evaluate(QStringLiteral("document.querySelector('body > div[contenteditable]').insertAdjacentHTML("
                                               "'beforeend', '<p>新</p>')"));
        d->ButtonOk->click();
    });
    EXPECT_EQ(title, "Html");
    EXPECT_EQ(ran, "null|null|null") << "the stored script and handlers must not run";
    EXPECT_EQ(scripts, "1") << "the script element stays in the text";
    const QString stored = FormProperty->EditMutiText->toPlainText();
    // 𠀀 lies beyond U+FFFF and takes two QString units, so this also checks that surrogate pairs
    // survive the way into the browser and back.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("<p>甲𠀀</p><script>"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("onerror=")));
    EXPECT_TRUE(stored.endsWith(QStringLiteral("<p>新</p>"))) << stored.toStdString();
    EXPECT_EQ(newSnapshots(), 1) << "OK saves the page with an undo snapshot";
}

TEST_F(RichTextEditorTest, CancelLeavesTheSheetAndThePageAsTheyWere)
{
    commit();
    FormProperty->EditMutiText->setPlainText(QStringLiteral("<b>x</b>"));
    run(QStringLiteral("editText"), [&](TFormPropertyMutitext* d) {
        d->WebBrowser->evaluate(QStringLiteral("document.body.innerHTML = ''"));
        d->ButtonCancel->click();
    });
    EXPECT_EQ(FormProperty->EditMutiText->toPlainText(), "<b>x</b>");
    EXPECT_TRUE(pageUnchanged());
}

TEST_F(RichTextEditorTest, ToolBarCommandsFormatTheSelection)
{
    FormProperty->EditMutiText->setPlainText(QStringLiteral("<p>abc</p>"));
    QString bold, sized;
    run(QStringLiteral("editText"), [&](TFormPropertyMutitext* d) {
        block(d, QStringLiteral("(window.getSelection().selectAllChildren(d), 1)"));
        d->toolButton(QStringLiteral("SpeedButtonBold"))->click();
        bold = block(d, QStringLiteral("d.innerHTML"));
        d->ComboBoxSize->setCurrentIndex(0); // "8": the command gets the item's position, 1
        // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test
        // sends it itself.
        emit d->ComboBoxSize->activated(0);
        sized = block(d, QStringLiteral("d.innerHTML"));
        d->ButtonCancel->click();
    });
    EXPECT_EQ(bold, "<p><b>abc</b></p>");
    EXPECT_TRUE(sized.contains(QStringLiteral("size=\"1\""))) << sized.toStdString();
}

TEST_F(RichTextEditorTest, SourceEditorChangesOnlyWhatTheRichTextEditorShows)
{
    commit();
    FormProperty->EditMutiText->setPlainText(QStringLiteral("<p>旧</p>"));
    QString memo, after;
    run(QStringLiteral("editText"), [&](TFormPropertyMutitext* d) {
        // Queued from inside the first dialog's callback and before the click on ButtonSource,
        // because that click opens the source editor as a nested modal dialog.
        platform::ui::queueModal([&](QDialog* dialog) {
            auto* source = qobject_cast<TFormPropertyMutitextHtml*>(dialog);
            if (!source)
                return int(QDialog::Rejected);
            memo = source->Memo->toPlainText();
            source->Memo->setPlainText(QStringLiteral("<p>新</p>\n<p>二</p>"));
            source->ButtonOk->click();
            return source->result();
        });
        d->ButtonSource->click();
        after = block(d, QStringLiteral("d.innerHTML"));
        EXPECT_TRUE(pageUnchanged()) << "the source editor writes nothing itself";
        d->ButtonCancel->click();
    });
    EXPECT_EQ(memo, "<p>旧</p>");
    EXPECT_EQ(after, "<p>新</p>\n<p>二</p>");
    EXPECT_EQ(FormProperty->EditMutiText->toPlainText(), "<p>旧</p>");
}

TEST_F(RichTextEditorTest, ANewNoteStartsWithTheThreeHeadingsAndStaysWhenCancelled)
{
    // The headings are checked for a note that does not exist yet; with a leftover file the test
    // would prove nothing.
    ASSERT_FALSE(QFileInfo::exists(noteFile()));
    QString title, shown;
    run(QStringLiteral("pageNote"), [&](TFormPropertyMutitext* d) {
        title = d->windowTitle();
        shown = block(d, QStringLiteral("d.innerHTML"));
        d->ButtonCancel->click();
    });
    EXPECT_EQ(title, "需求文档");
    // The file is on disk although the dialog was cancelled: opening creates it, before anything
    // is edited.
    EXPECT_EQ(testsupport::readBytes(noteFile()),
              crlf("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                   "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>\n<head>\n"
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title></title>\n"
                   "</head>\n<body>\n<UL><LI>功能描述</LI></UL>\n<P>&nbsp;</P>\n<UL><LI>业务规则</LI></UL>\n"
                   "<P>&nbsp;</P>\n<UL><LI>数据字典</LI></UL>\n<P>&nbsp;</P>\n</body>\n</html>\n"));
    // innerHTML gives tag names in lower case, so UL in the file reads as ul here, and the line
    // breaks between the elements are gone.
    EXPECT_EQ(shown, "<ul><li>功能描述</li></ul><p>&nbsp;</p><ul><li>业务规则</li></ul><p>&nbsp;</p>"
                     "<ul><li>数据字典</li></ul><p>&nbsp;</p>");
}

TEST_F(RichTextEditorTest, OkRewritesTheNoteInUtf8AndStampsThePage)
{
    commit();
    // Upper-case BODY with an attribute must still be found. The rewritten file has a plain body
    // tag, so the class is not kept.
    testsupport::writeBytes(noteFile(), crlf("<html>\n<BODY class=\"a\">\n<p>一</p>\n<p>二𠀀</p>\n</BODY>\n</html>\n"));
    QString shown;
    run(QStringLiteral("pageNote"), [&](TFormPropertyMutitext* d) {
        shown = block(d, QStringLiteral("d.innerHTML"));
        block(d, QStringLiteral("(d.lastElementChild.textContent = '三𠀁', 1)"));
        d->ButtonOk->click();
    });
    EXPECT_EQ(shown, "<p>一</p><p>二𠀀</p>") << "the lines are joined without breaks";
    EXPECT_EQ(testsupport::readBytes(noteFile()),
              crlf("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                   "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>\n<head>\n"
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title></title>\n"
                   "</head>\n<body>\n<p>一</p><p>三𠀁</p>\n</body>\n</html>\n"));
    platform::XmlDocument project;
    const platform::XmlNode entry = entryOf(project, 3);
    // Anchored at both ends, the pattern allows exactly 20 characters: 10 for the date, the T, 8
    // for the time and one more of any kind.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d.$"))
                    .match(docread::childText(entry, QStringLiteral("updateNote")))
                    .hasMatch());
    // Page 2 must keep an empty stamp, since the edited note belongs to page 3.
    EXPECT_EQ(docread::childText(entryOf(project, 2), QStringLiteral("updateNote")), "");
    EXPECT_EQ(newSnapshots(), 1);
}

TEST_F(RichTextEditorTest, ANoteWithoutABodyEndTagReadsEmpty)
{
    const QString file = native(QStringLiteral("pages/page9.htm"));
    struct Case {
        const char* text;
        const char* body;
    };
    // The first text has no end tag and gives nothing. In the second the break inside the b
    // element is dropped, so a and b become ab. The third matches upper-case tags and stops at the
    // first end tag, leaving out y.
    for (const Case& c : {Case{"<body>\r\n<p>a</p>\r\n", ""}, Case{"<body>\r\n<b>a\r\nb</b></body>", "<b>ab</b>"},
                          Case{"<BODY><i>x</i></BODY><body>y</body>", "<i>x</i>"}}) {
        testsupport::writeBytes(file, c.text);
        EXPECT_EQ(TFormPropertyMutitext::readNoteBody(platform::fs::designer(file)), QString::fromUtf8(c.body)) << c.text;
    }
}

} // namespace
