/*
 * Exercises TFormFunction's helpers on live widgets: rows of a tree view as text with bars between
 * the fields, the grid cell under a pixel position, and pages shown in TWebBrowser. The list tests
 * build small views in memory, while the grid tests show a real table, because its geometry
 * settles only once events have run. The web tests wait in an event loop for a script's answer and
 * read the program's log through their fixture. Expected cell numbers follow from the sizes set in
 * GridTest, so the two must change together.
 */
#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include "platform/TStringList.h"
#include "platform/text.h"
#include "platform/webview.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace {

// Each row becomes a top-level item with one string per column. The view owns its items, and the
// returned pointer owns the view.
std::unique_ptr<QTreeWidget> listView(int columns, const QList<QStringList>& rows = {})
{
    auto view = std::make_unique<QTreeWidget>();
    view->setColumnCount(columns);
    for (const QStringList& r : rows)
        view->addTopLevelItem(new QTreeWidgetItem(r));
    return view;
}

// Reads as many cells as the view has columns, not as the item has texts: a missing sub-item
// therefore compares as an empty string.
QStringList row(QTreeWidget* view, int i)
{
    QStringList out;
    for (int c = 0; c < view->columnCount(); ++c)
        out << view->topLevelItem(i)->text(c);
    return out;
}

TEST(ListRowTest, GetListRowJoinsCaptionAndSubItems)
{
    // The bar stands between columns even when a field is empty, so "c|" still tells of two
    // columns. An index before the first or after the last row gives an empty string.
    auto two = listView(2, {{"a", "b"}, {"c", ""}});
    EXPECT_EQ(TFormFunction::getListRow(two.get(), 0), "a|b");
    EXPECT_EQ(TFormFunction::getListRow(two.get(), 1), "c|");
    EXPECT_EQ(TFormFunction::getListRow(two.get(), -1), "");
    EXPECT_EQ(TFormFunction::getListRow(two.get(), 2), "");
    auto one = listView(1, {{"only"}});
    EXPECT_EQ(TFormFunction::getListRow(one.get(), 0), "only");
}

TEST(ListRowTest, AddAndInsertSplitByTheViewsColumns)
{
    // The view's column count, not the number of bars, decides how the text is split. Adding and
    // inserting differ for a single column: adding still splits and keeps only the first field.
    struct Case {
        int columns;
        QString text;
        bool insert;
        QStringList expected;
    };
    const QList<Case> cases = {
        {2, "a|b|c", false, {"a", "b"}},               // extra fields are ignored
        {3, "a", false, {"a", "", ""}},                // missing fields give empty sub-items
        {3, " a | b |c ", false, {"a", "b", "c"}},     // fields are trimmed
        {1, "a|b", false, {"a"}},
        {1, " a|b ", true, {" a|b "}},                 // one column: the whole text, untrimmed
        {2, " a | b ", true, {"a", "b"}},
    };
    for (const Case& c : cases) {
        auto view = listView(c.columns);
        if (c.insert)
            TFormFunction::insertListRow(view.get(), c.text, 0);
        else
            TFormFunction::addListRow(view.get(), c.text);
        ASSERT_EQ(view->topLevelItemCount(), 1);
        EXPECT_EQ(row(view.get(), 0), c.expected) << c.text.toStdString();
    }
}

TEST(ListRowTest, InsertPositions)
{
    // An index equal to the row count appends, and so does one out of range, negative or too
    // large; the row is not dropped.
    const QList<std::pair<int, QString>> cases = {
        {0, "new,r0,r1"}, {1, "r0,new,r1"}, {2, "r0,r1,new"}, {-1, "r0,r1,new"}, {7, "r0,r1,new"}};
    for (const auto& [index, expected] : cases) {
        auto view = listView(1, {{"r0"}, {"r1"}});
        TFormFunction::insertListRow(view.get(), "new", index);
        TStringList list;
        // This line is missing from the expected text, so listViewToStrings has to empty its
        // target first.
        list.Add("stale");
        TFormFunction::listViewToStrings(view.get(), list);
        EXPECT_EQ(list.CommaText(), expected) << index;
    }
}

TEST(ListRowTest, CopyListViewKeepsTheDestinationsColumns)
{
    // The third field is lost because the destination has only two columns, and its old row is
    // replaced, not added to.
    auto source = listView(3, {{"a", "b", "c"}, {"d", "e", "f"}});
    auto dest = listView(2, {{"old", "row"}});
    TFormFunction::copyListView(source.get(), dest.get());
    ASSERT_EQ(dest->topLevelItemCount(), 2);
    EXPECT_EQ(row(dest.get(), 0), QStringList({"a", "b"}));
    EXPECT_EQ(row(dest.get(), 1), QStringList({"d", "e"}));
}

// 6 columns of 50 pixels, 8 rows of 20, no headers: cells start at viewport 0,0.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<QTableWidget>(8, 6);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        // Kept well under the 20 pixel rows, so that the style's own minimum cannot get in the way
        // of the sizes set below.
        grid->horizontalHeader()->setMinimumSectionSize(5);
        grid->verticalHeader()->setMinimumSectionSize(5);
        for (int c = 0; c < 6; ++c)
            grid->setColumnWidth(c, 50);
        for (int r = 0; r < 8; ++r)
            grid->setRowHeight(r, 20);
        // Scroll values are pixels in this mode. Scrolling by item would make them count rows and
        // columns, and the 100 and 40 used further down would mean other positions.
        grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        grid->resize(400, 300);
        grid->show();
        QApplication::processEvents();
    }
    std::unique_ptr<QTableWidget> grid;
};

TEST_F(GridTest, CellUnderAPosition)
{
    // The last pixel of each cell is the grid line, which belongs to no cell.
    const QList<std::pair<int, int>> cols = {{0, 0},   {48, 0},   {49, 5},  {100, 2}, {148, 2},
                                             {260, 5}, {299, 5}, {390, 5}, {-3, 5}};
    // A hit is x / 50, so 148 falls in column 2. A position on a line, past the 300 pixels of
    // columns or left of 0 answers the last column, the same 5 as a true hit at 260.
    for (const auto& [x, expected] : cols)
        EXPECT_EQ(TFormFunction::gridColAt(grid.get(), x), expected) << "x " << x;
    // Row 1 covers 20 to 38 with its line at 39. Row 7 starts at 140, so 145 is a true hit, while
    // 280 lies below the 160 pixels of rows and falls back to 7.
    const QList<std::pair<int, int>> rows = {{0, 0}, {20, 1}, {38, 1}, {39, 7}, {145, 7}, {280, 7}};
    for (const auto& [y, expected] : rows)
        EXPECT_EQ(TFormFunction::gridRowAt(grid.get(), y), expected) << "y " << y;
}

// With the first column and the first row both scrolled away, a reference taken
// from column 0 or row 0 finds no cell and every position answers the last one.
TEST_F(GridTest, ScrolledBothWaysStillFindsTheCell)
{
    // Smaller than the 300 by 160 pixels of cells, so there is something to scroll. Events must
    // run before the scroll values are set: until the ranges are updated, setValue would clamp
    // them.
    grid->resize(120, 70);
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(100);
    grid->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    // Scroll offset plus position gives the place in the grid: 100 + 10 = 110 is column 2 and 100
    // + 60 = 160 column 3; 40 + 5 = 45 is row 2 and 40 + 25 = 65 row 3.
    EXPECT_EQ(TFormFunction::gridColAt(grid.get(), 10), 2);
    EXPECT_EQ(TFormFunction::gridColAt(grid.get(), 60), 3);
    EXPECT_EQ(TFormFunction::gridRowAt(grid.get(), 5), 2);
    EXPECT_EQ(TFormFunction::gridRowAt(grid.get(), 25), 3);
}

class WebViewTest : public ProgramFolderTest {
protected:
    // Turns the asynchronous script call into a plain one: the loop runs until the callback has
    // stored the answer and quits it. After ten seconds without one the timer ends the loop, and
    // the placeholder makes the caller's comparison fail instead of hanging the run.
    QString runScript(TWebBrowser& view, const QString& script)
    {
        QString result = "<no answer>";
        QEventLoop loop;
        // The application world keeps the probe apart from the scripts of the page itself.
        view.page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            result = v.toString();
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }
};

TEST_F(WebViewTest, ProjectHtmlShowsWithoutScriptsOrRemoteLoads)
{
    QTcpServer server;
    // Without a port given the system picks a free one, which serverPort() then puts into the
    // address of the picture.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // One signal can stand for several waiting sockets, so the queue is emptied.
        while (QTcpSocket* s = server.nextPendingConnection()) {
            ++connections;
            s->setParent(&server);
        }
    });
    const QByteArray html = QStringLiteral("<html><head><title>页面</title>"
                                           "<script>document.title = 'ran';</script></head><body>"
                                           "<img src='http://127.0.0.1:%1/x.png'><p>中文</p></body></html>")
                                .arg(server.serverPort())
                                .toUtf8();

    TWebBrowser project;
    project.resize(300, 200);
    ASSERT_TRUE(TFormFunction::showHtml(&project, html));
    // The script would change the title to "ran", so the title tells whether it was executed. The
    // body text below shows that the page itself did arrive, with its Chinese characters intact.
    EXPECT_EQ(project.title(), QStringLiteral("页面")) << "the page's script must not run";
    EXPECT_EQ(runScript(project, "document.body.innerText.trim()"), QStringLiteral("中文"));
    // Lets a connection that is already waiting be counted before the check.
    QApplication::processEvents();
    EXPECT_EQ(connections, 0) << "nothing may be fetched from the network";

    // The program's own pages may load remotely: the same page then reaches the
    // server, which never answers, and the load gives up after the limit.
    TWebBrowser program(nullptr, TWebBrowser::Content::Program);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(program.loadHtml(html, 1500));
    // Far above the limit of 1500 ms on purpose: it shows that the load returns by itself, not how
    // punctually.
    EXPECT_LT(clock.elapsed(), 20000);
    // On a loaded machine the request can reach the server only after the load gave up.
    QElapsedTimer wait;
    wait.start();
    while (connections == 0 && wait.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GT(connections, 0);
}

// A page handed over inline travels as a data: address, which ends at 2 MB.
TEST_F(WebViewTest, HtmlOverTwoMegabytesStillShows)
{
    QByteArray html = QStringLiteral("<html><head><title>大页面</title></head><body><!--").toUtf8();
    // The filler sits inside an HTML comment, so the page grows past the limit without having more
    // to lay out.
    html += QByteArray(2500 * 1000, 'x');
    html += "--><p>end</p></body></html>";
    TWebBrowser view;
    ASSERT_TRUE(view.loadHtml(html));
    EXPECT_EQ(view.title(), QStringLiteral("大页面"));
}

TEST_F(WebViewTest, BrowserScrollTakesTheBorderOff)
{
    TWebBrowser view;
    ASSERT_TRUE(view.loadHtml("<html><body style='border: 2px solid red'><p>x</p></body></html>"));
    // Switching scrolling off has three effects checked here: the border style of the body becomes
    // none, its scroll attribute becomes "no", and the view's own scroll bar setting is cleared.
    TFormFunction::setBrowserScroll(&view, false);
    EXPECT_EQ(runScript(view, "document.body.style.borderStyle + '|' + document.body.getAttribute('scroll')"),
              "none|no");
    EXPECT_FALSE(view.page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));

    // A null view is tolerated and leaves error 328 in the log. The log is stored as GBK and has
    // to be decoded before it is searched.
    TFormFunction::setBrowserScroll(nullptr, false);
    const QString log = platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt"));
    EXPECT_TRUE(log.contains("error: 328"));
}

} // namespace
