// SCRATCH (not committed): builds Bootstrap and MUI projects through the designer and dumps
// canvas boxes, canvas pictures and the generated site under $W2OUT.
#include "drop_fixture.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "layout/mainLayout.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace {

// Each dumped page adds one object to the page array, which is written to canvas.json at the end
// of the test. The output folder must be set and must exist before the first dump, because the
// canvas pictures are saved there at once.
class W2Scratch : public DropTest {
protected:
    QJsonArray pages;
    QString outDir;

    // Records the current page: lays it out and saves it, then walks the component entries of its
    // document, notes the box of each control in page coordinates and grabs a picture of the
    // canvas. The name passed in identifies the page in the JSON and in the picture's file name.
    void dumpPage(const QString& htmlfile)
    {
        if (FormLayout)
            FormLayout->relayoutPage();
        w->savePage(QStringLiteral("No Redo"));
        w->writeAllPages(QStringLiteral("No Redo"));
        QJsonArray comps;
        // The lowest edge of the measured controls, used below to crop the picture.
        int bottom = 0;
        const int pageWidth = docread::childText(w->pageDocument().documentElement(), QStringLiteral("pageWidth")).toInt();
        for (const platform::XmlNode& e : w->pageDocument().documentElement().child(QStringLiteral("componet")).children()) {
            const QString name = docread::childText(e, QStringLiteral("name"));
            QWidget* c = control(name);
            QJsonObject o;
            o[QStringLiteral("name")] = name;
            o[QStringLiteral("htmlId")] = docread::childText(e, QStringLiteral("htmlId"));
            o[QStringLiteral("type")] = docread::childText(e, QStringLiteral("type"));
            o[QStringLiteral("pareant")] = docread::childText(e, QStringLiteral("pareant"));
            // An entry without a control is still listed, but without a box, so it can be told
            // apart from one that is merely hidden.
            if (c) {
                // Mapped to the page because a control inside a container has a position relative
                // to that container.
                const QPoint p = c->mapTo(page(), QPoint(0, 0));
                o[QStringLiteral("x")] = p.x();
                o[QStringLiteral("y")] = p.y();
                o[QStringLiteral("w")] = c->width();
                o[QStringLiteral("h")] = c->height();
                o[QStringLiteral("visible")] = c->isVisibleTo(page());
                bottom = std::max(bottom, p.y() + c->height());
            }
            QJsonArray parts;
            // Tries the known part suffixes on the component's name; those that have no control
            // are skipped. A part is written as suffix, position and size, for example "_panel
            // 12,30 200x80", with " hidden" added when it does not show.
            for (const char* suffix : {"_panel", "_title", "_footer", "_left", "_logo", "_sheet1", "_sheet2", "_cell_1", "_cell_1_panel", "_cell_1_1", "_cell_1_2", "_LineH_1"})
                if (QWidget* part = control(name + QLatin1String(suffix))) {
                    const QPoint pp = part->mapTo(page(), QPoint(0, 0));
                    parts.append(QStringLiteral("%1 %2,%3 %4x%5%6").arg(QLatin1String(suffix)).arg(pp.x()).arg(pp.y()).arg(part->width()).arg(part->height())
                                 .arg(part->isVisibleTo(page()) ? QString() : QStringLiteral(" hidden")));
                }
            if (!parts.isEmpty())
                o[QStringLiteral("parts")] = parts;
            comps.append(o);
        }
        QJsonObject pg;
        pg[QStringLiteral("htmlfile")] = htmlfile;
        pg[QStringLiteral("pageWidth")] = pageWidth;
        pg[QStringLiteral("comps")] = comps;
        pages.append(pg);
        // Leaves 20 pixels below the lowest control and stops at 3000: a bottom of 500 gives a
        // picture 520 high.
        const QImage img = page()->grab(QRect(0, 0, pageWidth, std::min(bottom + 20, 3000))).toImage();
        img.save(outDir + QStringLiteral("/canvas_") + htmlfile + QStringLiteral(".png"));
    }

    // Adds a page made from one template and dumps it. The page size goes into the project's
    // defaults first, then to the new page, so that both agree.
    void fromTemplate(const QString& key, const QString& tpl, int width, const QString& height)
    {
        platform::XmlNode root = w->XMLDocument.documentElement();
        root.child(QStringLiteral("defaultPageWidth")).setText(QString::number(width));
        root.child(QStringLiteral("defaultPageHeight")).setText(height);
        QDir().mkpath(platform::fs::native(dir) + QStringLiteral("files"));
        // QFile::copy does not overwrite, so from the second template on these calls leave the
        // pictures of the first in place.
        for (const char* img : {"logo.png", "banner.png", "photo.png"})
            QFile::copy(nativeDir() + QStringLiteral("model/images/") + QLatin1String(img),
                        platform::fs::native(dir) + QStringLiteral("files/") + QLatin1String(img));
        // The file name is the key and the template joined by an underscore, such as
        // bootstrap_login.xml.
        w->createPage(QStringLiteral("self"), appPath() + QStringLiteral("model\\xml\\") + key + QLatin1Char('_') + tpl + QStringLiteral(".xml"),
                      height, width);
        w->applyPageDefaults();
        // The new page is now the current tab. It is dumped under its page file name, and the html
        // name is looked up at the end of the test.
        dumpPage(w->tabPageFiles.value(w->currentTab));
    }
};

TEST_F(W2Scratch, Make)
{
    const QString fw = qEnvironmentVariable("W2FW", QStringLiteral("Bootstrap"));
    outDir = qEnvironmentVariable("W2OUT", QStringLiteral("/tmp/w2out")) + QLatin1Char('/') + fw;
    // Earlier results for this framework are deleted, so whatever is to be kept must be copied
    // elsewhere before a new run.
    QDir(outDir).removeRecursively();
    QDir().mkpath(outDir + QStringLiteral("/site"));
    openProject(fw);
    // Any framework other than Bootstrap is handled as a phone project: 375 wide, with the mui
    // templates.
    const bool mui = fw != QLatin1String("Bootstrap");
    const int width = mui ? 375 : 1024;
    w->XMLDocument.documentElement().child(QStringLiteral("defaultTerminal")).setText(mui ? QStringLiteral("Phone") : QStringLiteral("PC中屏"));
    w->pageDocument().documentElement().child(QStringLiteral("pageWidth")).setText(QString::number(width));
    // The kinds page.
    const QStringList only = qEnvironmentVariable("W2KINDS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The drop point moves down by 20 for each caption tried, also after a refused drop: 10, 30,
    // 50 and so on.
    int y = 10;
    w->setPaletteMode(QStringLiteral("normal"));
    QStringList captions;
    for (int i = 0; i < w->ListViewComponent->count(); ++i)
        captions << w->ListViewComponent->item(i)->text();
    for (const QString& caption : captions) {
        // Left out even when W2KINDS names it.
        if (caption == QStringLiteral("整体布局"))
            continue;
        if (!only.isEmpty() && !only.contains(caption))
            continue;
        if (qEnvironmentVariable("W2SKIP").split(QLatin1Char(',')).contains(caption))
            continue;
        // Set before each drop whatever the kind, so that a caption which opens the grid dialog
        // finds an answer.
        answerGridDialog(2, 3);
        const QString n = dropNew(caption, page(), QPoint(10, y));
        y += 20;
        Q_UNUSED(n)
    }
    if (qEnvironmentVariable("W2CHILD") == QLatin1String("1")) {
        // A button into every container and part.
        QStringList holders;
        // The targets are collected before anything is dropped, since the drops add entries to the
        // document walked here.
        for (const platform::XmlNode& e : w->pageDocument().documentElement().child(QStringLiteral("componet")).children()) {
            const QString name = docread::childText(e, QStringLiteral("name"));
            const QString type = docread::childText(e, QStringLiteral("type"));
            if (!w->isContainer(type) || type == QLatin1String("TJTable") || type == QLatin1String("TJSideSlip"))
                continue;
            bool part = false;
            for (const char* suffix : {"_panel", "_title", "_footer", "_sheet1", "_cell_1", "_cell_1_1", "_left", "_logo"})
                if (control(name + QLatin1String(suffix))) {
                    holders << name + QLatin1String(suffix);
                    part = true;
                }
            // A container is a target itself only if none of its parts was found.
            if (!part)
                holders << name;
        }
        for (const QString& h : holders) {
            QWidget* target = control(h);
            // Parts that are not on screen get no button.
            if (!target || !target->isVisible())
                continue;
            dropNew(QStringLiteral("按钮"), target, QPoint(8, 8));
        }
    }
    // Must come before the templates: a dump covers the current page, and each template makes its
    // own page current.
    dumpPage(QStringLiteral("index.html"));
    const QString key = mui ? QStringLiteral("mui") : QStringLiteral("bootstrap");
    if (qEnvironmentVariable("W2TPL") != QLatin1String("0"))
        for (const char* tpl : {"login", "register", "article", "list", "about"})
            fromTemplate(key, QLatin1String(tpl), width, mui ? QStringLiteral("667") : QStringLiteral("768"));
    // The generator below is given the project folder, so the pages have to be on disk by then.
    w->saveAll();
    // Page file -> html file.
    QJsonObject map;
    // The reference lets the changed copy be stored back into the array at the end of each round.
    for (QJsonValueRef v : pages) {
        QJsonObject pg = v.toObject();
        const QString file = pg[QStringLiteral("htmlfile")].toString();
        if (!file.endsWith(QStringLiteral(".html"))) {
            // Template pages were dumped under their page file name. The project tree gives the
            // matching html name, while "canvas" keeps the picture name built from the page file.
            // A page not found in the tree keeps its name and gets no "canvas".
            for (const platform::XmlNode& t : w->XMLDocument.documentElement().child(QStringLiteral("treeView")).children())
                if (docread::childText(t, QStringLiteral("fliename")) == file) {
                    pg[QStringLiteral("canvas")] = QStringLiteral("canvas_") + file + QStringLiteral(".png");
                    pg[QStringLiteral("htmlfile")] = docread::childText(t, QStringLiteral("htmlfile"));
                }
        } else {
            pg[QStringLiteral("canvas")] = QStringLiteral("canvas_") + file + QStringLiteral(".png");
        }
        v = pg;
    }
    QFile f(outDir + QStringLiteral("/canvas.json"));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(pages).toJson());
    f.close();

    testsupport::copyTree(QStringLiteral("/work/wt/w2/build/Tarvik/componentstyle"), nativeDir() + QStringLiteral("componentstyle"));
    platform::ui::setTestMode(true);
    TFormCreateAllHtml::Options o;
    o.appPath = appPath();
    o.projectDir = dir;
    o.target = platform::fs::designer(outDir + QStringLiteral("/site/"));
    o.mode = QStringLiteral("all");
    o.comments = false;
    // The two widths are those used for the pages above, 1024 and 375.
    o.screenSizes = {QStringLiteral("PC,1024*768,1024,768"), QStringLiteral("Phone,375*667,375,667")};
    TFormCreate2Run run(o, {});
    ASSERT_EQ(run.createAllHtml(), TFormCreateAllHtml::Outcome::Finished) << qPrintable(run.errorText());
}

} // namespace
