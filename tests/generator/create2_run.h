#pragma once
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "platform/paths.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

namespace gentest {

// A Bootstrap or MUI run on a test project (`project` ends in "/"): `styleKinds` written as
// the project's styles.xml under `frame` and loaded, and the page given as its text. The
// site would go to the project's "site" folder.
inline std::unique_ptr<TFormCreate2Run> create2Run(const QString& appPath, const QString& project, const QString& frame,
                                                   const QString& styleKinds, const QString& pageXml)
{
    QFile f(project + QStringLiteral("styles.xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("<componentstyle><%1>%2</%1></componentstyle>").arg(frame, styleKinds).toUtf8());
    f.close();
    TFormCreate2Run::Options o;
    o.appPath = appPath;
    o.projectDir = platform::fs::designer(project);
    o.target = platform::fs::designer(project + QStringLiteral("site"));
    o.mode = QStringLiteral("all");
    auto run = std::make_unique<TFormCreate2Run>(o, TFormCreate2Run::Callbacks{});
    run->frame = frame;
    run->styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
    run->page.loadFromText(pageXml);
    return run;
}

// The page body the renderer writes, its pieces joined.
inline QString bodyHtml(Create2Renderer& renderer, const QString& htmlFile)
{
    Create2Renderer::BodyPieces pieces;
    renderer.createBodyPieces(htmlFile, pieces);
    QString whole;
    for (const QString& piece : pieces)
        whole += piece;
    return whole;
}

// A run whose site style sheet is a file of the test's own.
class SheetRun : public TFormCreate2Run {
public:
    using TFormCreate2Run::TFormCreate2Run;
    // The page's component rules as the sheet `file` gets them.
    QString pageCss(const QString& file)
    {
        m_configCssFile = std::make_unique<QFile>(file);
        m_configCssFile->open(QIODevice::WriteOnly | QIODevice::Truncate);
        Create2Renderer(*this).createPageCss();
        closeSiteSheet(true);
        return QString::fromUtf8(testsupport::readBytes(file));
    }
};

// A project of one page (`dir` native, ending in "/") of the framework: its components as
// page-document text, written as `htmlFile`.
inline void writeOnePageProject(const QString& dir, const QString& frame, const QString& components, const QString& htmlFile)
{
    QDir().mkpath(dir + QStringLiteral("pages"));
    QDir().mkpath(dir + QStringLiteral("files"));
    testsupport::writeBytes(dir + QStringLiteral("pages/page1.xml"),
                            (QStringLiteral("<page><componet>") + components + QStringLiteral("</componet><pageType>默认</pageType></page>")).toUtf8());
    testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>one</name><frame>") + frame +
                             QStringLiteral("</frame><frameVersion></frameVersion><colorstyle>默认</colorstyle><configCss>config.css</configCss>"
                                            "<TarvikCss>Tarvik.css</TarvikCss><indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile><treeView maxid=\"9\">"
                                            "<tree><id>1</id><name>one</name><pareantId>0</pareantId><fliename>page1.xml</fliename><htmlfile>") +
                             htmlFile + QStringLiteral("</htmlfile></tree></treeView></project>"))
                                .toUtf8());
}

} // namespace gentest
