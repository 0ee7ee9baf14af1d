#include "components/UnitColorStyles.h"
#include "components/colorstyletable.h"
#include "browsercheck_run.h"
#include "site_fixture.h"
#include "utilities/UnitFunction.h"
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

// html5 and Jquery pages as the canvas shows them, beyond the boxes the browser check
// measures: the colours a button shows, where an anchor and a dialog stand.

namespace {

// One page of the given components, generated in both frameworks; per framework the page
// and its style sheet.
class FlatSite : public Site {
protected:
    struct Written {
        QString page, css, publicCss;
    };
    Written write(const char* frame, const QString& components)
    {
        const QString dir = projectDir(frame);
        QDir().mkpath(dir + QStringLiteral("pages"));
        QDir().mkpath(dir + QStringLiteral("files"));
        testsupport::writeBytes(dir + QStringLiteral("pages/page1.xml"),
                                (QStringLiteral("<page><componet>") + components + QStringLiteral("</componet><pageType>默认</pageType></page>")).toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                                QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>f</name><frame>") + frame +
                                    "</frame><frameVersion></frameVersion><colorstyle>默认</colorstyle><configCss>config.css</configCss>"
                                    "<TarvikCss>Tarvik.css</TarvikCss><indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile><treeView maxid=\"1\">"
                                    "<tree><id>1</id><name>p</name><pareantId>0</pareantId><fliename>page1.xml</fliename>"
                                    "<htmlfile>p.html</htmlfile></tree></treeView></project>");
        const QString out = target(QStringLiteral("out_") + QLatin1String(frame));
        EXPECT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        // html5 links the colour style's sheet itself, Jquery merges it into its public sheet.
        const QString publicCss = QFile::exists(out + QStringLiteral("css/css.css")) ? out + QStringLiteral("css/css.css")
                                                                                     : out + QStringLiteral("css/tvpublic.css");
        return {QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("p.html"))),
                QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("css/config.css"))),
                QString::fromUtf8(testsupport::readBytes(publicCss))};
    }
    // The folder of the project `write` makes for the framework.
    QString projectDir(const char* frame) const { return m_dir->path() + QStringLiteral("/flat_") + QLatin1String(frame) + QLatin1Char('/'); }
    // The components written as one page in html5 and in Jquery; where a browser opens each.
    QStringList flatPages(const QString& components)
    {
        QStringList pages;
        for (const char* frame : {"html5", "Jquery"}) {
            write(frame, components);
            pages << pageUrl(frame);
        }
        return pages;
    }
    // Where a browser opens the page `write` made for the framework.
    QString pageUrl(const char* frame)
    {
        return QUrl::fromLocalFile(target(QStringLiteral("out_") + QLatin1String(frame)) + QStringLiteral("p.html")).toString();
    }
    // What the script gives back in each page, in page order.
    static QList<QJsonObject> evaluated(const gentest::BrowserTools& tools, const QStringList& pages, const QString& script)
    {
        QList<QJsonObject> seen;
        for (const QJsonValue& v : gentest::runBrowserCheck(tools.node, tools.chromium, pages, script))
            seen << v.toObject().value(QStringLiteral("evaluated")).toObject();
        return seen;
    }
    static QString entry(const QString& name, const QString& type, const QString& elements)
    {
        return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>jFormRoot</pareant><htmlId>%1</htmlId><style>默认</style>%3</%1>")
            .arg(name, type, elements);
    }
    // The declarations of the rule for a selector, or "none".
    static QString rule(const QString& css, const QString& selector)
    {
        const qsizetype at = css.indexOf(QStringLiteral("#") + selector + QStringLiteral("{"));
        if (at < 0)
            return QStringLiteral("none");
        const qsizetype end = css.indexOf(QLatin1Char('}'), at);
        return css.mid(at, end - at);
    }
};

// A button's colour style was shown on the canvas and lost in the site: it is a class
// whose colours are the canvas's, for every name of the palette the sheet offers.
TEST_F(FlatSite, ButtonColourStylesReachTheSiteInTheCanvasColours)
{
    for (const char* frame : {"html5", "Jquery"}) {
        SCOPED_TRACE(frame);
        const Written w = write(frame, entry(QStringLiteral("red"), QStringLiteral("TJButton"), QStringLiteral("<text>r</text><buttonColor>red</buttonColor>")) +
                                           entry(QStringLiteral("plain"), QStringLiteral("TJButton"), QStringLiteral("<text>d</text><buttonColor>default</buttonColor>")) +
                                           entry(QStringLiteral("odd"), QStringLiteral("TJButton"), QStringLiteral("<buttonColor>a\"b</buttonColor>")) +
                                           entry(QStringLiteral("pic"), QStringLiteral("TJImageButton"),
                                                 QStringLiteral("<width>90</width><height>50</height><buttonColor>green_NoBgColor</buttonColor>")));
        EXPECT_TRUE(w.page.contains(QStringLiteral("class=\"tv_button tv_btncolor_red\""))) << qPrintable(w.page);
        // "default" is the button's own look, which the canvas keeps too.
        EXPECT_TRUE(w.page.contains(QStringLiteral("id=\"plain\" name=\"plain\" class=\"tv_button\""))) << qPrintable(w.page);
        EXPECT_TRUE(w.page.contains(QStringLiteral("tv_btncolor_a&quot;b\""))) << qPrintable(w.page);
        EXPECT_TRUE(w.page.contains(QStringLiteral("button_border4 tv_btncolor_green_NoBgColor\""))) << qPrintable(w.page);
        for (const colorstyles::StandardRow& r : colorstyles::kStandardRows) {
            const QString name = QLatin1String(r.name);
            const QRegularExpression css(QStringLiteral("\\.tv_btncolor_") + name + QStringLiteral("\\{background-color:([^;]+);border-color:([^;]+);color:([^}]+)\\}"));
            const QRegularExpressionMatch m = css.match(w.publicCss);
            ASSERT_TRUE(m.hasMatch()) << r.name;
            const auto canvas = colorstyles::standardColours(name);
            ASSERT_TRUE(canvas.has_value());
            const auto colour = [](const QString& text) {
                return text == QLatin1String("white")   ? platform::clWhite
                       : text == QLatin1String("black") ? platform::clBlack
                                                        : TFormFunction::htmlColorToColor(text);
            };
            EXPECT_EQ(colour(m.captured(1)), canvas->ground) << r.name;
            EXPECT_EQ(colour(m.captured(2)), canvas->line) << r.name;
            EXPECT_EQ(colour(m.captured(3)), canvas->text) << r.name;
        }
    }
    // Ext pages write picture buttons as HTML, with the same classes.
    useExtPackage();
    const Written ext = write("Ext4.1", entry(QStringLiteral("pic"), QStringLiteral("TJImageButton"),
                                              QStringLiteral("<width>90</width><height>50</height><buttonColor>red</buttonColor>")));
    EXPECT_TRUE(ext.page.contains(QStringLiteral("button_border4 tv_btncolor_red\""))) << qPrintable(ext.page);
    EXPECT_TRUE(ext.publicCss.contains(QStringLiteral(".tv_btncolor_red{"))) << qPrintable(ext.publicCss);
}

// A button with a picture showed it twice in the site, both before a centred caption: the page
// writes it twice, and the canvas shows it once at the left with the caption at the right, or
// at the right with the caption at the left when its icon position says "right".
TEST_F(FlatSite, AButtonsPictureShowsOnceBesideItsCaptionAsOnTheCanvas)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const auto button = [](const char* name, int top, const char* position) {
        return entry(QLatin1String(name), QStringLiteral("TJButton"),
                     QStringLiteral("<left>20</left><top>%1</top><width>160</width><height>30</height><text>OK</text>"
                                    "<bullet>jIcon105.png</bullet><tabIconPosition>%2</tabIconPosition>")
                         .arg(top)
                         .arg(QLatin1String(position)));
    };
    QStringList pages;
    for (const char* frame : {"html5", "Jquery"}) {
        const Written w = write(frame, button("b", 20, "left") + button("br", 70, "right") + button("bo", 120, "top"));
        ASSERT_TRUE(w.page.contains(QStringLiteral("btniconcum2"))) << qPrintable(w.page);
        pages << pageUrl(frame);
    }
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var seen=function(id){var b=document.getElementById(id),r=b.getBoundingClientRect();"
                       "var shown=Array.from(b.querySelectorAll('img')).filter(function(i){return i.getClientRects().length>0;});"
                       "var t=document.createRange();t.selectNodeContents(b.lastChild);var tr=t.getBoundingClientRect();"
                       "var ir=shown.length?shown[0].getBoundingClientRect():r;"
                       "return {shown:shown.length,iconLeft:ir.left-r.left,iconRight:r.right-ir.right,textLeft:tr.left-r.left,"
                       "textRight:r.right-tr.right,iconFirst:ir.right<tr.left,textFirst:tr.right<ir.left,"
                       "iconMiddle:(ir.top+ir.bottom-r.top-r.bottom)/2};};"
                       "return {b:seen('b'),br:seen('br'),bo:seen('bo')};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& page : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(page).toJson(QJsonDocument::Compact)));
        // The canvas: picture and caption each 5 px in from their edge, both centred; any
        // position but "right" puts the picture first.
        for (const char* id : {"b", "br", "bo"}) {
            const QJsonObject seen = page.value(QLatin1String(id)).toObject();
            const bool right = QLatin1String(id) == QLatin1String("br");
            EXPECT_EQ(seen.value(QStringLiteral("shown")).toInt(), 1) << id;
            EXPECT_NEAR(seen.value(right ? QStringLiteral("iconRight") : QStringLiteral("iconLeft")).toDouble(), 6, 2) << id;
            EXPECT_NEAR(seen.value(right ? QStringLiteral("textLeft") : QStringLiteral("textRight")).toDouble(), 6, 2) << id;
            EXPECT_TRUE(seen.value(right ? QStringLiteral("textFirst") : QStringLiteral("iconFirst")).toBool()) << id;
            EXPECT_NEAR(seen.value(QStringLiteral("iconMiddle")).toDouble(), 0, 1.5) << id;
        }
    }
}

// A badge showed nothing in the site, a switch nothing, a tag no ground and a picture button
// no ground or edge: each now shows what the canvas draws, in its colour style.
TEST_F(FlatSite, BadgeTagSwitchAndPictureButtonShowTheirCanvasLook)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const auto at = [](int left, int width, int height) {
        return QStringLiteral("<left>%1</left><top>20</top><width>%2</width><height>%3</height>").arg(left).arg(width).arg(height);
    };
    const QStringList pages = flatPages(entry(QStringLiteral("bd"), QStringLiteral("TJBadge"), at(10, 19, 16) + QStringLiteral("<text>7</text><buttonColor>default</buttonColor>")) +
                                        entry(QStringLiteral("bdb"), QStringLiteral("TJBadge"), at(40, 19, 16) + QStringLiteral("<text>8</text><buttonColor>blue</buttonColor>")) +
                                        entry(QStringLiteral("tg"), QStringLiteral("TJTag"), at(70, 40, 20) + QStringLiteral("<text>12</text><buttonColor>default</buttonColor>")) +
                                        entry(QStringLiteral("tgb"), QStringLiteral("TJTag"), at(120, 40, 20) + QStringLiteral("<text>13</text><buttonColor>blue</buttonColor>")) +
                                        entry(QStringLiteral("tgn"), QStringLiteral("TJTag"), at(170, 40, 20) + QStringLiteral("<text>14</text><buttonColor>blue_NoBgColor</buttonColor>")) +
                                        entry(QStringLiteral("swon"), QStringLiteral("TJSwitch"), at(220, 74, 30) +
                                                  QStringLiteral("<buttonColor>default</buttonColor><selected>0</selected><tabShowText>True</tabShowText>")) +
                                        entry(QStringLiteral("swoff"), QStringLiteral("TJSwitch"), at(310, 74, 30) +
                                                  QStringLiteral("<buttonColor>blue</buttonColor><selected>1</selected><tabShowText>True</tabShowText>")) +
                                        entry(QStringLiteral("swmini"), QStringLiteral("TJSwitch"), at(400, 60, 30) +
                                                  QStringLiteral("<buttonColor>default</buttonColor><selected>0</selected><tabShowText>False</tabShowText>")) +
                                        entry(QStringLiteral("ib"), QStringLiteral("TJImageButton"), at(480, 90, 50) + QStringLiteral("<text>pic</text><imageButtonBoder>no</imageButtonBoder>")) +
                                        entry(QStringLiteral("ibtop"), QStringLiteral("TJImageButton"),
                                              at(580, 90, 60) + QStringLiteral("<text>up</text><textPosition>top-left</textPosition><marginsV>4</marginsV>")) +
                                        entry(QStringLiteral("ibbottom"), QStringLiteral("TJImageButton"),
                                              at(680, 90, 60) + QStringLiteral("<text>down</text><textPosition>bottom-right</textPosition><marginsV>4</marginsV>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var el=function(id){return document.getElementById(id);};"
                       "var look=function(id){var s=getComputedStyle(el(id));return {text:el(id).innerText,bg:s.backgroundColor,color:s.color};};"
                       "var sw=function(id){var o=el(id).getBoundingClientRect(),t=el(id).querySelector('.tv_switch_track'),r=t.getBoundingClientRect();"
                       "return {bg:getComputedStyle(t).backgroundColor,width:r.width,fromRight:o.right-r.right,knob:getComputedStyle(t,'::before').left,"
                       "says:getComputedStyle(t,'::after').content};};"
                       "var ib=el('ib'),b=ib.getBoundingClientRect(),c=ib.querySelector('.imgbutton_txt').getBoundingClientRect(),s=getComputedStyle(ib);"
                       "return {bd:look('bd'),bdb:look('bdb'),tg:look('tg'),tgb:look('tgb'),tgn:look('tgn'),swon:sw('swon'),swoff:sw('swoff'),"
                       "swmini:sw('swmini'),ib:{bg:s.backgroundColor,border:s.borderTopStyle,across:(c.left+c.right-b.left-b.right)/2,"
                       "down:(c.top+c.bottom-b.top-b.bottom)/2},ibtop:caption('ibtop'),ibbottom:caption('ibbottom')};"
                       "function caption(id){var b=el(id).getBoundingClientRect(),c=el(id).querySelector('.imgbutton_txt').getBoundingClientRect();"
                       "return [c.left-b.left,c.top-b.top,b.right-c.right,b.bottom-c.bottom].join(' ');}})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        const auto of = [&](const char* id, const char* what) { return seen.value(QLatin1String(id)).toObject().value(QLatin1String(what)); };
        // What each component shows, as the canvas draws it.
        static const struct { const char* id; const char* what; const char* shows; } kLooks[] = {
            // Badges: the number on grey with a black caption, or on the colour with a white one.
            {"bd", "text", "7"},
            {"bd", "bg", "rgb(204, 204, 204)"},
            {"bd", "color", "rgb(0, 0, 0)"},
            {"bdb", "text", "8"},
            {"bdb", "bg", "rgb(0, 122, 255)"},
            {"bdb", "color", "rgb(255, 255, 255)"},
            // Tags: the Bootstrap palette's ground, the caption's colour left as it was; a name
            // outside the palette shows what lies beneath.
            {"tg", "bg", "rgb(224, 224, 224)"},
            {"tgb", "bg", "rgb(60, 141, 188)"},
            {"tgb", "color", "rgb(0, 0, 0)"},
            {"tgn", "bg", "rgba(0, 0, 0, 0)"},
            // Switches: the track at the right edge, the knob right and "ON" when on, left and
            // "OFF" when off, the narrow track without words.
            {"swon", "bg", "rgb(76, 217, 100)"},
            {"swon", "width", "74"},
            {"swon", "knob", "42px"},
            {"swon", "says", "\"ON\""},
            {"swoff", "bg", "rgb(0, 122, 255)"},
            {"swoff", "knob", "2px"},
            {"swoff", "says", "\"OFF\""},
            {"swmini", "width", "47"},
            {"swmini", "fromRight", "0"},
            {"swmini", "knob", "15px"},
            {"swmini", "says", "none"},
            // The picture button: its light-blue ground, no edge when it is told none, the caption
            // in the middle.
            {"ib", "bg", "rgb(215, 227, 249)"},
            {"ib", "border", "none"},
        };
        for (const auto& look : kLooks) {
            const QJsonValue v = of(look.id, look.what);
            EXPECT_EQ(v.isDouble() ? QString::number(v.toDouble()) : v.toString(), QLatin1String(look.shows)) << look.id << ' ' << look.what;
        }
        EXPECT_NEAR(of("ib", "across").toDouble(), 0, 1.5);
        EXPECT_NEAR(of("ib", "down").toDouble(), 0, 1.5);
        // A caption told to stand at the top left or the bottom right keeps that corner, the
        // margin from the box's sides (left, top, right, bottom), as on the canvas.
        EXPECT_EQ(seen.value(QStringLiteral("ibtop")).toString().section(QLatin1Char(' '), 0, 1), QStringLiteral("4 4"));
        EXPECT_EQ(seen.value(QStringLiteral("ibbottom")).toString().section(QLatin1Char(' '), 2, 3), QStringLiteral("4 4"));
    }
}

// A path and a pager showed empty boxes in the site: each now shows what the canvas draws, the
// path's captions joined by " / " in grey from 10 px in, and the pager's squares of the
// component's height less 2, "<<", the items and ">>", the chosen one white on blue.
TEST_F(FlatSite, PathAndPagerShowTheirItemsAsTheCanvasDrawsThem)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    QStringList pages;
    for (const char* frame : {"html5", "Jquery"}) {
        const Written w = write(frame, entry(QStringLiteral("pn"), QStringLiteral("TJPathNavigation"),
                                             QStringLiteral("<left>10</left><top>10</top><width>300</width><height>40</height><list><name>"
                                                            "<i>首页|x</i><i>列表</i><i>&lt;b&gt;</i></name><linkId><i>1</i></linkId></list>")) +
                                           entry(QStringLiteral("pg"), QStringLiteral("TJPaging"),
                                                 QStringLiteral("<left>10</left><top>100</top><width>300</width><height>30</height><bright>1</bright>"
                                                                "<list><name><i>1</i><i>2</i><i>3</i></name></list>")));
        EXPECT_TRUE(w.page.contains(QStringLiteral("&lt;b&gt;"))) << qPrintable(w.page);
        pages << pageUrl(frame);
    }
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var pn=document.getElementById('pn'),pg=document.getElementById('pg'),b=pn.getBoundingClientRect();"
                       "var t=document.createRange();t.selectNodeContents(pn);var tr=t.getBoundingClientRect(),g=pg.getBoundingClientRect();"
                       "return {path:pn.innerText,colour:getComputedStyle(pn).color,link:pn.querySelector('a')?pn.querySelector('a').innerText:'',"
                       "left:tr.left-b.left,down:(tr.top+tr.bottom-b.top-b.bottom)/2,"
                       "squares:Array.from(pg.children).map(function(s){var r=s.getBoundingClientRect(),c=getComputedStyle(s);"
                       "return [s.innerText,r.left-g.left,r.top-g.top,r.width,r.height,c.color,c.backgroundColor].join(' ');})};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        EXPECT_EQ(seen.value(QStringLiteral("path")).toString(), QStringLiteral("首页 / 列表 / <b>"));
        EXPECT_EQ(seen.value(QStringLiteral("colour")).toString(), QStringLiteral("rgb(128, 128, 128)"));
        EXPECT_EQ(seen.value(QStringLiteral("link")).toString(), QStringLiteral("首页"));
        EXPECT_NEAR(seen.value(QStringLiteral("left")).toDouble(), 10, 1);
        EXPECT_NEAR(seen.value(QStringLiteral("down")).toDouble(), 0, 1.5);
        const QString grey = QStringLiteral(" rgb(128, 128, 128) rgba(0, 0, 0, 0)");
        EXPECT_EQ(seen.value(QStringLiteral("squares")).toArray(),
                  (QJsonArray{QStringLiteral("<< 1 1 28 28") + grey, QStringLiteral("1 29 1 28 28") + grey,
                              QStringLiteral("2 57 1 28 28 rgb(255, 255, 255) rgb(0, 0, 255)"), QStringLiteral("3 85 1 28 28") + grey,
                              QStringLiteral(">> 113 1 28 28") + grey}));
    }
}

// An HTML editor was an empty box in the site: it now shows the canvas's tool bar above its HTML,
// and its buttons edit what is selected.
TEST_F(FlatSite, HtmlEditorShowsItsToolBarAndHtmlAndItsButtonsEdit)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QStringList pages = flatPages(entry(QStringLiteral("he"), QStringLiteral("TJHtmlEditor"),
                                          QStringLiteral("<left>10</left><top>10</top><width>400</width><height>200</height>"
                                                         "<mutiText>&lt;p&gt;hi &lt;i&gt;x&lt;/i&gt;&lt;/p&gt;</mutiText>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var he=document.getElementById('he'),area=he.querySelector('.tv_htmleditor_area'),"
                       "bar=he.querySelector('.tv_htmleditor_bar');var shown=area.innerHTML;"
                       "var r=document.createRange();r.selectNodeContents(area);var s=window.getSelection();s.removeAllRanges();s.addRange(r);"
                       "bar.querySelector('[data-command=bold]').click();"
                       "return {shown:shown,buttons:bar.querySelectorAll('button').length,bar:bar.getBoundingClientRect().height,"
                       "editable:area.isContentEditable,bold:area.querySelectorAll('b').length,"
                       "areaBelow:area.getBoundingClientRect().top>=bar.getBoundingClientRect().bottom};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        EXPECT_EQ(seen.value(QStringLiteral("shown")).toString(), QStringLiteral("<p>hi <i>x</i></p>"));
        EXPECT_EQ(seen.value(QStringLiteral("buttons")).toInt(), 10);
        EXPECT_EQ(seen.value(QStringLiteral("bar")).toDouble(), 28);
        EXPECT_TRUE(seen.value(QStringLiteral("editable")).toBool());
        EXPECT_TRUE(seen.value(QStringLiteral("areaBelow")).toBool());
        EXPECT_GE(seen.value(QStringLiteral("bold")).toInt(), 1);
    }
}

// A font icon was an empty box in the site: it now shows its picture across its width, centred
// in height, with its badge in the top right corner (10 px, 16 px from a width of 32) when it has one.
TEST_F(FlatSite, FontIconShowsItsPictureAndBadgeAsTheCanvasDoes)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char* frame : {"html5", "Jquery"}) { // the projects' own picture, where `write` leaves it
        const QString files = projectDir(frame) + QStringLiteral("files/");
        QDir().mkpath(files);
        ASSERT_TRUE(picture.save(files + QStringLiteral("icon.png")));
    }
    const auto icon = [](const char* id, int left, int size, const char* badge) {
        return entry(QLatin1String(id), QStringLiteral("TJIconfont"),
                     QStringLiteral("<left>%1</left><top>10</top><width>%2</width><height>40</height><bullet>icon.png</bullet><text>%3</text>")
                         .arg(left)
                         .arg(size)
                         .arg(QLatin1String(badge)));
    };
    const QStringList pages = flatPages(icon("small", 10, 24, "5") + icon("plain", 60, 24, "") + icon("large", 110, 40, "7"));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var seen=function(id){var e=document.getElementById(id),b=e.getBoundingClientRect(),i=e.querySelector('img'),"
                       "r=i.getBoundingClientRect(),g=e.querySelector('.tv_iconfont_badge'),q=g.getBoundingClientRect();"
                       "return {loaded:i.naturalWidth,width:r.width,height:r.height,down:(r.top+r.bottom-b.top-b.bottom)/2,"
                       "badge:g.getClientRects().length?[g.innerText,q.right-b.right,q.top-b.top,q.width,q.height].join(' '):'none'};};"
                       "return {small:seen('small'),plain:seen('plain'),large:seen('large')};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& page : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(page).toJson(QJsonDocument::Compact)));
        static const struct {
            const char* id;
            int side;
            const char* badge;
        } kIcons[] = {{"small", 24, "5 0 0 10 10"}, {"plain", 24, "none"}, {"large", 40, "7 0 0 16 16"}};
        for (const auto& icon : kIcons) {
            const QJsonObject seen = page.value(QLatin1String(icon.id)).toObject();
            EXPECT_EQ(seen.value(QStringLiteral("loaded")).toInt(), 8) << icon.id;
            EXPECT_EQ(seen.value(QStringLiteral("width")).toDouble(), icon.side) << icon.id;
            EXPECT_EQ(seen.value(QStringLiteral("height")).toDouble(), icon.side) << icon.id;
            EXPECT_NEAR(seen.value(QStringLiteral("down")).toDouble(), 0, 0.5) << icon.id;
            EXPECT_EQ(seen.value(QStringLiteral("badge")).toString(), QLatin1String(icon.badge)) << icon.id;
        }
    }
}

// A Flash component showed "images/.swf" as plain text in the site. Browsers play no Flash: the
// place now shows what the canvas shows there, the movie's name, or "flash", in white on grey.
TEST_F(FlatSite, FlashShowsTheCanvasStandInWithItsMovieName)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QStringList pages = flatPages(entry(QStringLiteral("none"), QStringLiteral("TJFlash"), QStringLiteral("<left>10</left><top>10</top><width>120</width><height>90</height>")) +
                                        entry(QStringLiteral("movie"), QStringLiteral("TJFlash"),
                                              QStringLiteral("<left>200</left><top>10</top><width>120</width><height>90</height><flash>intro.swf</flash>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var seen=function(id){var e=document.getElementById(id),b=e.getBoundingClientRect(),p=e.querySelector('.tv_flash'),"
                       "r=p.getBoundingClientRect(),s=getComputedStyle(p);return [p.innerText,r.left-b.left,r.top-b.top,r.width,r.height,"
                       "s.backgroundColor,s.color].join(' ');};return {none:seen('none'),movie:seen('movie')};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        EXPECT_EQ(seen.value(QStringLiteral("none")).toString(), QStringLiteral("flash 0 0 120 90 rgb(164, 160, 160) rgb(255, 255, 255)"));
        EXPECT_EQ(seen.value(QStringLiteral("movie")).toString(), QStringLiteral("intro.swf 0 0 120 90 rgb(164, 160, 160) rgb(255, 255, 255)"));
    }
}

// The calendar and the date edit box's picker spoke English in the site, under a canvas whose
// calendar is Chinese.
TEST_F(FlatSite, DatePickersSpeakChineseAsTheCanvasCalendarDoes)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QStringList pages = flatPages(entry(QStringLiteral("dm"), QStringLiteral("TJDatemenu"), QStringLiteral("<left>10</left><top>10</top><width>220</width><height>200</height>")) +
                                        entry(QStringLiteral("dt"), QStringLiteral("TJDateTimePicker"),
                                              QStringLiteral("<left>300</left><top>10</top><width>150</width><height>21</height><dateFormat>yyyy-mm-dd</dateFormat>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var days=function(root){return Array.from(root.querySelectorAll('.ui-datepicker-calendar th'))"
                       ".map(function(h){return h.innerText;}).join(' ');};"
                       "var dm=document.getElementById('dm');$('#dt').datepicker('setDate',new Date(2016,5,15)).focus();"
                       "var popup=document.getElementById('ui-datepicker-div');"
                       "return {calendarDays:days(dm),calendarTitle:dm.querySelector('.ui-datepicker-title').innerText,"
                       "pickerDays:days(popup),pickerTitle:popup.querySelector('.ui-datepicker-title').innerText.replace(/\\s+/g,' '),value:$('#dt').val()};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        for (const char* days : {"calendarDays", "pickerDays"})
            EXPECT_EQ(seen.value(QLatin1String(days)).toString(), QStringLiteral("一 二 三 四 五 六 日")) << days;
        EXPECT_TRUE(seen.value(QStringLiteral("calendarTitle")).toString().contains(QStringLiteral("年")));
        EXPECT_EQ(seen.value(QStringLiteral("pickerTitle")).toString(), QStringLiteral("2016年 六月"));
        // The format the component names still wins over the language's own.
        EXPECT_EQ(seen.value(QStringLiteral("value")).toString(), QStringLiteral("2016-06-15"));
    }
}

// The dialog's content took the generic box rule: placed absolutely inside the dialog
// widget, it left a bare title bar and showed its body off screen. An anchor without a
// position of its own stood wherever the flow put it, and a link to it went there.
TEST_F(FlatSite, DialogContentIsNotBoxedAndAnchorsStandWhereTheCanvasShowsThem)
{
    for (const char* frame : {"html5", "Jquery"}) {
        SCOPED_TRACE(frame);
        const Written w = write(frame, entry(QStringLiteral("dlg"), QStringLiteral("TJDialog"),
                                             QStringLiteral("<left>40</left><top>50</top><width>300</width><height>200</height><text>t \"q\"</text>"
                                                            "<open>0</open><modal>1</modal><popup>9</popup>")) +
                                           entry(QStringLiteral("an"), QStringLiteral("TJAnchor"), QStringLiteral("<left>30</left><top>700</top><anchorName>a</anchorName>")).replace(QStringLiteral("<style>默认</style>"), QString()));
        const QString dialog = rule(w.css, QStringLiteral("dlg"));
        EXPECT_FALSE(dialog.contains(QStringLiteral("position"))) << qPrintable(dialog);
        EXPECT_FALSE(dialog.contains(QStringLiteral("left:")) || dialog.contains(QStringLiteral("top:"))) << qPrintable(dialog);
        EXPECT_TRUE(w.page.contains(QStringLiteral("title=\"t &quot;q&quot;\""))) << qPrintable(w.page);
        const QString anchor = rule(w.css, QStringLiteral("an"));
        EXPECT_TRUE(anchor.contains(QStringLiteral("position:absolute;")) && anchor.contains(QStringLiteral("left: 30px;")) &&
                    anchor.contains(QStringLiteral("top: 700px;")))
            << qPrintable(anchor);
    }
}

// Components placed in a list's row, in a picture grid's cell or in an absolute container
// never reached the page: those kinds wrote an empty box. The rows, cells and their lines
// now stand where the canvas draws them, each with its components inside.
TEST_F(FlatSite, ListRowsGridCellsAndAbsoluteContainersHoldTheirComponents)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const auto label = [](const char* name, const QString& pareant, int left, int top) {
        return QStringLiteral("<%1><name>%1</name><type>TJLabel</type><pareant>%2</pareant><htmlId>%1</htmlId><style>默认</style>"
                              "<left>%3</left><top>%4</top><width>40</width><height>20</height><text>%1</text></%1>")
            .arg(QLatin1String(name), pareant)
            .arg(left)
            .arg(top);
    };
    // A list of three rows, the second titled and coloured, with the arrows shown; a grid of
    // 2 x 3 cells whose rows the designer made 30 and 57 high.
    const QString components =
        entry(QStringLiteral("li"), QStringLiteral("TJList"),
              QStringLiteral("<left>20</left><top>30</top><width>300</width><height>262</height><rowCount>3</rowCount><navigateAarrow>0</navigateAarrow>"
                             "<table><tr background=\"\" rowTitle=\"noTitle\" height=\"60\"/><tr background=\"#FFEE00\" rowTitle=\"标题 &lt;b&gt;\" height=\"120\"/><tr background=\"\" rowTitle=\"noTitle\" height=\"79\"/></table>")) +
        label("inRow", QStringLiteral("li_cell_1"), 7, 9) + label("inBody", QStringLiteral("li_cell_2_panel"), 11, 13) + label("inLast", QStringLiteral("li_cell_3"), 2, 3) +
        entry(QStringLiteral("gr"), QStringLiteral("TJListTable"),
              QStringLiteral("<left>400</left><top>30</top><width>300</width><height>89</height><rowCount>2</rowCount><colCount>3</colCount>"
                             "<backgroundColor>#00FF00</backgroundColor><table><tr height=\"30\"><td/><td/><td/></tr><tr height=\"57\"><td/><td/><td/></tr></table>")) +
        label("inCell", QStringLiteral("gr_cell_2_3"), 4, 5) +
        entry(QStringLiteral("ab"), QStringLiteral("TJAbsolutediv"), QStringLiteral("<left>20</left><top>400</top><width>200</width><height>100</height>")) +
        label("inAbs", QStringLiteral("ab"), 50, 60) +
        // Counts past what the designer builds: no cells there, none here, and no run out of memory.
        entry(QStringLiteral("huge"), QStringLiteral("TJListTable"),
              QStringLiteral("<left>400</left><top>400</top><width>300</width><height>89</height><rowCount>10000</rowCount><colCount>10000</colCount>"));
    const QStringList pages = flatPages(components);
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var at=function(e){var r=e.getBoundingClientRect();return [Math.round(r.left+scrollX),Math.round(r.top+scrollY),"
                       "Math.round(r.width),Math.round(r.height)].join(' ');},"
                       "all=function(sel){return Array.prototype.map.call(document.querySelectorAll(sel),function(e){"
                       "return at(e)+' '+getComputedStyle(e).backgroundColor;}).join(', ');},"
                       "t=document.querySelector('#li .tv_listtitle');"
                       "return {inRow:at(document.getElementById('inRow')),inBody:at(document.getElementById('inBody')),"
                       "inLast:at(document.getElementById('inLast')),inCell:at(document.getElementById('inCell')),inAbs:at(document.getElementById('inAbs')),"
                       "rows:all('#li .tv_listrow'),lines:all('#li .tv_listline'),arrows:document.querySelectorAll('#li .tv_listarrow').length,"
                       "title:t?t.innerText+' '+at(t):'none',cells:all('#gr .tv_listcell'),gridLines:all('#gr .tv_listcellline'),"
                       "huge:document.querySelectorAll('#huge > div').length};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        const auto is = [&](const char* key, const char* expected) { EXPECT_EQ(seen.value(QLatin1String(key)).toString(), QString::fromUtf8(expected)) << key; };
        // Rows from 1 px in, 28 px narrower for the arrows, a line between two.
        is("rows", "21 31 270 60 rgb(255, 255, 255), 21 92 270 120 rgb(255, 238, 0), 21 213 270 79 rgb(255, 255, 255)");
        is("lines", "21 91 298 1 rgb(195, 228, 102), 21 212 298 1 rgb(195, 228, 102)");
        EXPECT_EQ(seen.value(QStringLiteral("arrows")).toInt(), 3);
        is("title", "标题 <b> 21 92 270 43");
        is("inRow", "28 40 40 20");
        is("inBody", "32 148 40 20");
        is("inLast", "23 216 40 20");
        // Columns 100 apart, each 99 wide.
        is("cells", "401 31 99 30 rgb(0, 255, 0), 501 31 99 30 rgb(0, 255, 0), 601 31 99 30 rgb(0, 255, 0), "
                    "401 62 99 57 rgb(0, 255, 0), 501 62 99 57 rgb(0, 255, 0), 601 62 99 57 rgb(0, 255, 0)");
        is("gridLines", "500 31 1 87 rgb(227, 226, 229), 600 31 1 87 rgb(227, 226, 229), 401 61 298 1 rgb(227, 226, 229)");
        is("inCell", "605 67 40 20");
        is("inAbs", "70 460 40 20");
        EXPECT_EQ(seen.value(QStringLiteral("huge")).toInt(), 0);
    }
}

// A field told to show its caption label showed none in the site, and filled its whole box.
// The label now stands where the box begins and the field right of it beyond the gap.
TEST_F(FlatSite, FieldsShowTheirCaptionLabelLeftOfThemAsOnTheCanvas)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QString components =
        entry(QStringLiteral("ed"), QStringLiteral("TJEdit"),
              QStringLiteral("<left>20</left><top>30</top><width>300</width><height>34</height><labels>用户 &lt;名&gt;</labels><hideLabels>1</hideLabels><labelsWidth>60</labelsWidth>")) +
        entry(QStringLiteral("ck"), QStringLiteral("TJCheckBox"),
              QStringLiteral("<left>20</left><top>80</top><width>200</width><height>30</height><text>同意</text><labels>条款</labels><hideLabels>1</hideLabels><labelsWidth>x</labelsWidth>")) +
        entry(QStringLiteral("me"), QStringLiteral("TJMemo"),
              QStringLiteral("<left>20</left><top>130</top><width>200</width><height>60</height><labels>备注</labels><hideLabels>0</hideLabels><labelsWidth>60</labelsWidth>")) +
        entry(QStringLiteral("sw"), QStringLiteral("TJSwitch"),
              QStringLiteral("<left>20</left><top>200</top><width>154</width><height>30</height><labels>开启</labels><hideLabels>1</hideLabels>"
                             "<tabShowText>True</tabShowText><selected>1</selected>"));
    const QStringList pages = flatPages(components);
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var at=function(id){var e=document.getElementById(id);if(!e)return 'none';var r=e.getBoundingClientRect();"
                       "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),Math.round(r.height)].join(' ')+(/_caption$/.test(id)?' '+e.innerText:'');};"
                       "return {ed:at('ed'),edCaption:at('ed_caption'),ck:at('ck'),ckCaption:at('ck_caption'),me:at('me'),meCaption:at('me_caption'),"
                       "sw:at('sw'),swCaption:at('sw_caption')};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        const auto is = [&](const char* key, const char* expected) { EXPECT_EQ(seen.value(QLatin1String(key)).toString(), QString::fromUtf8(expected)) << key; };
        is("edCaption", "20 30 60 34 用户 <名>");
        is("ed", "88 30 232 34");
        // A width that is no number is the default 40.
        is("ckCaption", "20 80 40 30 条款");
        is("ck", "68 80 152 30");
        is("meCaption", "none");
        is("me", "20 130 200 60");
        // A switch's label fills the box left of its 74-px track; the switch keeps its box.
        is("swCaption", "20 200 80 30 开启");
        is("sw", "20 200 154 30");
    }
}

// A data grid's title row was a grey sliver when its titles were empty, as the palette's
// grid has them. It is now the canvas's light-blue row of a line's height, above the rows.
TEST_F(FlatSite, DataGridTitleRowIsTheCanvasLightBlueLine)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QStringList pages = flatPages(entry(QStringLiteral("dg"), QStringLiteral("TJDataGrid"),
        QStringLiteral("<left>10</left><top>10</top><width>400</width><height>300</height>"
                       "<datatable><tr><td width=\"64\"></td><td width=\"64\"></td></tr><tr><td>a</td><td>1</td></tr></datatable>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var th=document.querySelector('#dg .ui-jqgrid-htable th'),row=document.querySelector('#dg tr.jqgrow');"
                       "if(!th||!row)return {};var t=th.getBoundingClientRect(),r=row.getBoundingClientRect();"
                       "return {title:t.height,ground:getComputedStyle(th).backgroundColor,below:r.top>=t.bottom,first:row.innerText};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        EXPECT_GE(seen.value(QStringLiteral("title")).toDouble(), 21);
        EXPECT_LE(seen.value(QStringLiteral("title")).toDouble(), 23);
        EXPECT_EQ(seen.value(QStringLiteral("ground")).toString(), QStringLiteral("rgb(206, 221, 240)"));
        EXPECT_TRUE(seen.value(QStringLiteral("below")).toBool());
        EXPECT_TRUE(seen.value(QStringLiteral("first")).toString().contains(QLatin1Char('a')));
    }
}

// An html5 page whose only jQuery UI widget is an up-down box got neither jQuery nor jQuery
// UI: its script stopped at the box, which stayed a bare text field. It now is a spinner.
TEST_F(FlatSite, AnUpDownBoxAloneOnItsPageIsASpinner)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QStringList pages = flatPages(entry(QStringLiteral("ud"), QStringLiteral("TJUpDownEdit"),
                                              QStringLiteral("<left>10</left><top>10</top><width>150</width><height>20</height>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var i=document.getElementById('ud_input');if(!window.jQuery||!i||!i.closest('.ui-spinner'))return {spinner:false};"
                       "jQuery(i).spinner('stepUp');jQuery(i).spinner('stepUp');return {spinner:true,value:i.value};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        EXPECT_TRUE(seen.value(QStringLiteral("spinner")).toBool());
        EXPECT_EQ(seen.value(QStringLiteral("value")).toString(), QStringLiteral("2"));
    }
}

// An accordion showed jQuery UI's own headers: captions at the left behind triangles, the
// open one bright blue. It now shows the canvas's: headers 31 px high with their captions
// centred, the open one on the canvas's blue with a grey caption and the others on its grey,
// in a light-blue frame open at the top; opening another header moves the blue to it.
TEST_F(FlatSite, AccordionShowsTheCanvasHeadersAndFrame)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QStringList pages = flatPages(entry(QStringLiteral("ac"), QStringLiteral("TJAccordion"),
        QStringLiteral("<left>10</left><top>10</top><width>236</width><height>300</height><list><i>一</i><i>二</i><i>三</i></list>")));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var o=document.getElementById('ac'),h=o.querySelectorAll('.ui-accordion-header');if(h.length!==3)return {};"
                       "var r=o.getBoundingClientRect(),f=getComputedStyle(o,'::after'),look=function(e){var b=e.getBoundingClientRect(),"
                       "s=getComputedStyle(e);return [b.left-r.left,b.top-r.top,b.width,b.height,s.backgroundImage,s.color,s.textAlign].join(' | ');};"
                       "var out={first:look(h[0]),second:look(h[1]),frame:[f.borderLeftColor,f.borderBottomColor,f.borderTopStyle].join(' ')};"
                       "h[1].click();out.opened=look(h[1]);out.closed=look(h[0]);return out;})()"));
    ASSERT_EQ(report.size(), 2);
    const QString blue = QStringLiteral("linear-gradient(rgb(89, 158, 217), rgb(58, 105, 157)) | rgb(128, 128, 128) | center");
    const QString grey = QStringLiteral("linear-gradient(rgb(247, 247, 247), rgb(228, 228, 228)) | rgb(0, 0, 0) | center");
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        EXPECT_EQ(seen.value(QStringLiteral("first")).toString(), QStringLiteral("0 | 0 | 236 | 31 | ") + blue);
        EXPECT_EQ(seen.value(QStringLiteral("second")).toString(), QStringLiteral("0 | 238 | 236 | 31 | ") + grey);
        EXPECT_EQ(seen.value(QStringLiteral("frame")).toString(), QStringLiteral("rgb(155, 205, 255) rgb(155, 205, 255) none"));
        EXPECT_TRUE(seen.value(QStringLiteral("opened")).toString().endsWith(blue));
        EXPECT_TRUE(seen.value(QStringLiteral("closed")).toString().endsWith(grey));
    }
}

// A slider was jQuery UI's own: a thin white bar with a grey edge and a square grey handle.
// It now shows the canvas's track and thumb: a 6 px light-blue track through the middle of
// its box, and a white thumb with a grey edge centred on its value, 12 x 20 on a slider
// lying down and 20 x 12 on an upright one.
TEST_F(FlatSite, SliderShowsTheCanvasTrackAndThumb)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const auto slider = [](const char* id, const char* box, const char* value, const char* type) {
        return entry(QLatin1String(id), QStringLiteral("TJSlider"),
                     QLatin1String(box) + QStringLiteral("<sliderPosition>%1</sliderPosition><minValue>0</minValue><maxValue>100</maxValue>"
                                                         "<sliderType>%2</sliderType>").arg(QLatin1String(value), QLatin1String(type)));
    };
    const QStringList pages = flatPages(slider("sh", "<left>10</left><top>10</top><width>200</width><height>20</height>", "50", "horizontal") +
                                        slider("sv", "<left>10</left><top>50</top><width>20</width><height>200</height>", "25", "vertical"));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var out={};['sh','sv'].forEach(function(id){var o=document.getElementById(id),t=o.querySelector('.ui-slider'),"
                       "h=o.querySelector('.ui-slider-handle');if(!t||!h)return;var r=o.getBoundingClientRect(),q=t.getBoundingClientRect(),"
                       "p=h.getBoundingClientRect(),f=function(b){return [b.left-r.left,b.top-r.top,b.width,b.height].join(' ');};"
                       "out[id]={track:f(q),thumb:f(p),ground:getComputedStyle(t).backgroundColor,trackEdge:getComputedStyle(t).borderTopStyle,"
                       "face:getComputedStyle(h).backgroundColor,edge:getComputedStyle(h).borderTopColor};});return out;})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        const struct {
            const char* id;
            const char* track;
            const char* thumb;
        } cases[] = {{"sh", "0 7 200 6", "94 0 12 20"}, {"sv", "7 0 6 200", "0 144 20 12"}};
        for (const auto& c : cases) {
            const QJsonObject s = seen.value(QLatin1String(c.id)).toObject();
            EXPECT_EQ(s.value(QStringLiteral("track")).toString(), QLatin1String(c.track)) << c.id;
            EXPECT_EQ(s.value(QStringLiteral("thumb")).toString(), QLatin1String(c.thumb)) << c.id;
            EXPECT_EQ(s.value(QStringLiteral("ground")).toString(), QStringLiteral("rgb(197, 213, 236)")) << c.id;
            EXPECT_EQ(s.value(QStringLiteral("trackEdge")).toString(), QStringLiteral("none")) << c.id;
            EXPECT_EQ(s.value(QStringLiteral("face")).toString(), QStringLiteral("rgb(255, 255, 255)")) << c.id;
            EXPECT_EQ(s.value(QStringLiteral("edge")).toString(), QStringLiteral("rgb(136, 136, 136)")) << c.id;
        }
    }
}

// A progress bar stood 2em high over whatever lay below its box, grey on grey. It now fills
// its box as the canvas draws it: the sky-blue edge, white, and the done part in blue, which
// lies over the edge from the box's own corner (so a bar 2 px high still shows it).
TEST_F(FlatSite, ProgressBarFillsItsBoxInTheCanvasColours)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const auto bar = [](const char* id, int top, int height) {
        return entry(QLatin1String(id), QStringLiteral("TJProgressBar"),
                     QStringLiteral("<left>10</left><top>%1</top><width>200</width><height>%2</height><progress>40%</progress>").arg(top).arg(height));
    };
    const QStringList pages = flatPages(bar("pb", 10, 20) + bar("thin", 50, 2));
    const QList<QJsonObject> report = evaluated(*tools, pages,
        QStringLiteral("(function(){var out={};['pb','thin'].forEach(function(id){var o=document.getElementById(id),b=o.querySelector('.ui-progressbar'),"
                       "v=o.querySelector('.ui-progressbar-value');if(!b||!v)return;var r=o.getBoundingClientRect(),q=b.getBoundingClientRect(),"
                       "w=v.getBoundingClientRect();out[id]={bar:[q.left-r.left,q.top-r.top,q.width,q.height].join(' '),"
                       "done:[w.left-r.left,w.top-r.top,Math.round(w.width),w.height].join(' '),ground:getComputedStyle(b).backgroundColor,"
                       "edge:getComputedStyle(b).boxShadow,fill:getComputedStyle(v).backgroundColor};});return out;})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonObject& seen : report) {
        SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
        for (const auto& [id, height] : {std::pair{"pb", 20}, std::pair{"thin", 2}}) {
            const QJsonObject s = seen.value(QLatin1String(id)).toObject();
            EXPECT_EQ(s.value(QStringLiteral("bar")).toString(), QStringLiteral("0 0 200 %1").arg(height)) << id;
            EXPECT_EQ(s.value(QStringLiteral("done")).toString(), QStringLiteral("0 0 80 %1").arg(height)) << id;
            EXPECT_EQ(s.value(QStringLiteral("ground")).toString(), QStringLiteral("rgb(255, 255, 255)")) << id;
            EXPECT_EQ(s.value(QStringLiteral("edge")).toString(), QStringLiteral("rgb(166, 202, 240) 0px 0px 0px 1px inset")) << id;
            EXPECT_EQ(s.value(QStringLiteral("fill")).toString(), QStringLiteral("rgb(60, 141, 188)")) << id;
        }
    }
}

// Jquery tab controls showed jQuery UI's grey strip with a bright-blue chosen tab, where the
// canvas draws grey tabs on a white page, the chosen one white, straight on the frame's top.
TEST_F(FlatSite, JqueryTabsShowTheCanvasTabs)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    write("Jquery", entry(QStringLiteral("tc"), QStringLiteral("TJTabControl"),
                          QStringLiteral("<left>10</left><top>10</top><width>300</width><height>200</height><list><t>选项1</t><t>选项2</t></list>")));
    const QList<QJsonObject> report = evaluated(*tools, {pageUrl("Jquery")},
        QStringLiteral("(function(){var o=document.getElementById('tc'),tabs=o.querySelectorAll('.ui-tabs-nav > li');if(tabs.length<2)return {};"
                       "var r=o.getBoundingClientRect(),f=tabs[0].getBoundingClientRect(),s=getComputedStyle(tabs[0]),t=getComputedStyle(tabs[1]);"
                       "return {at:[f.left-r.left,f.top-r.top].join(' '),chosen:s.backgroundColor,chosenText:getComputedStyle(tabs[0].querySelector('a')).color,"
                       "other:t.backgroundImage.indexOf('gradient')>=0,strip:getComputedStyle(o.querySelector('.ui-tabs-nav')).backgroundColor,"
                       "frame:getComputedStyle(o.querySelector('.ui-tabs')).borderTopColor};})()"));
    ASSERT_EQ(report.size(), 1);
    const QJsonObject seen = report[0];
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(seen.value(QStringLiteral("at")).toString(), QStringLiteral("1 1"));
    EXPECT_EQ(seen.value(QStringLiteral("chosen")).toString(), QStringLiteral("rgb(255, 255, 255)"));
    EXPECT_EQ(seen.value(QStringLiteral("chosenText")).toString(), QStringLiteral("rgb(0, 0, 0)"));
    EXPECT_TRUE(seen.value(QStringLiteral("other")).toBool());
    EXPECT_EQ(seen.value(QStringLiteral("strip")).toString(), QStringLiteral("rgba(0, 0, 0, 0)"));
    EXPECT_EQ(seen.value(QStringLiteral("frame")).toString(), QStringLiteral("rgb(166, 202, 240)"));
}

} // namespace
