#include "components/UnitColorStyles.h"
#include "components/colorstyletable.h"
#include "site_fixture.h"
#include "utilities/UnitFunction.h"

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
        const QString dir = m_dir->path() + QStringLiteral("/flat_") + QLatin1String(frame) + QLatin1Char('/');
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

} // namespace
