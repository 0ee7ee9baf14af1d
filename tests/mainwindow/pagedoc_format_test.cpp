/*
 * Pins the exact bytes of a new page file and checks that loading and saving such a file keeps
 * them. The tests hand FormMain or XmlDocument a backslash path under appPath() and read the same
 * file back through nativeDir(), so both spellings must lead to one place. The expected text is
 * kBlankPage, from which the round-trip test derives its own variant by replacement.
 */
#include "mainwindow/main.h"
#include "platform/text.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QDir>

namespace {

class PageFormatTest : public ProgramFolderTest {
protected:
    QString pagesDir() { return nativeDir() + "pages/"; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The writer doesn't create folders, as the test with the missing folder shows, so pages/
        // has to exist before a page is written.
        QDir().mkpath(pagesDir());
    }
    QString logText() { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }
};

// Compared byte for byte: CRLF ends, tab indents, and empty elements written as a tag pair, not in
// the short form.
const char* const kBlankPage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<page>\r\n"
    "\t<nameList>\r\n"
    "\t</nameList>\r\n"
    "\t<componet>\r\n"
    "\t</componet>\r\n"
    "\t<pageType>默认</pageType>\r\n"
    "\t<pageWidth>1280</pageWidth>\r\n"
    "\t<pageHeight>800</pageHeight>\r\n"
    "\t<terminal></terminal>\r\n"
    "\t<sizeType></sizeType>\r\n"
    "\t<crossScreen></crossScreen>\r\n"
    "\t<pageAlign>0</pageAlign>\r\n"
    "\t<background></background>\r\n"
    "\t<backgroundRepeat></backgroundRepeat>\r\n"
    "\t<scriptPageIn></scriptPageIn>\r\n"
    "\t<scriptPosition></scriptPosition>\r\n"
    "\t<scriptLanguage></scriptLanguage>\r\n"
    "\t<scriptfilename></scriptfilename>\r\n"
    "\t<scriptType></scriptType>\r\n"
    "\t<scriptText></scriptText>\r\n"
    "\t<scriptUses></scriptUses>\r\n"
    "\t<bodyEvents></bodyEvents>\r\n"
    "\t<comments></comments>\r\n"
    "</page>\r\n";

TEST_F(PageFormatTest, BlankPageIsExactlyTheStoredText)
{
    FormMain->writeBlankPage(appPath() + "pages\\page7.xml", "800", 1280, QString());
    EXPECT_EQ(testsupport::readBytes(pagesDir() + "page7.xml"), QByteArray(kBlankPage));

    // With "onlyComponent" the file holds just the two section elements; the height and width
    // passed along leave no trace in it.
    FormMain->writeBlankPage(appPath() + "pages\\page8.xml", "800", 1280, "onlyComponent");
    EXPECT_EQ(testsupport::readBytes(pagesDir() + "page8.xml"),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n\t</nameList>\r\n"
                         "\t<componet>\r\n\t</componet>\r\n</page>\r\n"));
}

TEST_F(PageFormatTest, BlankPageKeepsItselfWellFormedWhateverTheHeightText)
{
    // The height comes from an edit box; markup in it must not break the file.
    FormMain->writeBlankPage(appPath() + "pages\\page1.xml", "<80&0>", 0, QString());
    // Parsing the file is the proof of escaping: written raw, "<80&0>" would not be well-formed
    // XML and couldn't come back as the same text.
    platform::XmlDocument doc;
    doc.loadFromFile(appPath() + "pages\\page1.xml");
    EXPECT_EQ(doc.documentElement().child("pageHeight").text(), "<80&0>");
    EXPECT_EQ(doc.documentElement().child("pageWidth").text(), "0");
}

TEST_F(PageFormatTest, BlankPageWriteFailureIsLoggedAs117)
{
    // The call returns normally although nothing could be written; the log entry is the trace of
    // the failure.
    FormMain->writeBlankPage(appPath() + "missing\\page1.xml", "", 1280, QString());
    EXPECT_FALSE(QFile::exists(nativeDir() + "missing/page1.xml"));
    EXPECT_TRUE(logText().contains("error: 117\r\nEFileError")) << logText().toStdString();
}

TEST_F(PageFormatTest, ReadingAndSavingLeavesThePageAsItWasExceptCreatedElements)
{
    FormMain->writeBlankPage(appPath() + "pages\\page2.xml", "", 1024, QString());
    platform::XmlDocument doc;
    doc.loadFromFile(appPath() + "pages\\page2.xml");
    doc.saveToFile(appPath() + "pages\\page2.xml");
    const QByteArray blank = QByteArray(kBlankPage).replace("1280", "1024").replace("<pageHeight>800", "<pageHeight>");
    EXPECT_EQ(testsupport::readBytes(pagesDir() + "page2.xml"), blank);

    // A page from before backgroundColor existed gains it, empty, at the end on first read.
    EXPECT_EQ(doc.documentElement().child("backgroundColor").text(), QString());
    // The child() call above added the element in memory; the file gains it with this second save.
    doc.saveToFile(appPath() + "pages\\page2.xml");
    EXPECT_EQ(testsupport::readBytes(pagesDir() + "page2.xml"),
              QByteArray(blank).replace("</page>", "\t<backgroundColor></backgroundColor>\r\n</page>"));
}

} // namespace
