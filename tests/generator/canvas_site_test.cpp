#include "browsercheck_run.h"
#include "components/UnitCallout.h"
#include "components/UnitMenus.h"
#include "drop/drop_fixture.h"
#include "drop/pagedrop.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "properties/UnitProperty.h"
#include "support/windowmouse.h"
#include <QDirIterator>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

// What the designer shows is what the visitor gets. A project is made through the designer:
// one page from every new-page template and one page holding every kind the palette offers,
// laid out by the designer; every component's box on the canvas is recorded, the site is
// generated and each page opened in one headless Chromium at the width of its canvas. Per
// component the element with its htmlId must stand where the canvas shows it (within the
// framework's budget), be shown and not be covered at its centre; no page file may keep a
// $name$ hole and no password box may be plain text.
//   TARVIK_CANVAS_SITE=<folder> keeps the sites, the canvas pictures and the browser's
//   screenshots there.

namespace {

using testsupport::windowmouse::press;
using testsupport::windowmouse::release;

struct CsBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// The largest distance between the two boxes' edges.
double csOffset(const CsBox& a, const CsBox& b)
{
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.x + a.w - b.x - b.w), std::abs(a.y + a.h - b.y - b.h)});
}

// Differences where the canvas and the site both follow their own rules and still differ.
// They are reported beside the budget, not counted in it; an entry that no component shows
// any more is an error, so the table cannot outlive its reason.
struct CsKnown {
    const char* frameworks; // "," list; empty: every framework
    const char* kind;
    const char* what; // "absent": no element of its own; "covered": not shown or covered; "box": placed otherwise
    const char* reason;
    // For "box": where the element stands against the canvas box; still held to the budget.
    int dx = 0, dy = 0, dw = 0, dh = 0;
};
const CsKnown kCsKnown[] = {
    {"", "TJScript", "absent", "a script block shows nothing in the page"},
    {"html5,Jquery", "TJHtml", "absent", "the HTML block is the user's HTML as it stands, without an element of its own to place"},
    {"", "TJPageComponents", "absent",
     "a master page placeholder made \"in page\" gives way to the components of the page it links to; linked to none it leaves nothing"},
    {"", "TJAnchor", "covered", "an anchor marks a place in the page and shows nothing"},
    {"Bootstrap", "TJMenuPop", "absent", "a Bootstrap pop-up menu is written as the drop-down of what opens it, not where the canvas shows it"},
    {"Bootstrap", "TJPopPanel", "absent", "a Bootstrap pop panel is written inside what opens it, not where the canvas shows it"},
    {"Bootstrap", "TJDialog", "covered", "a Bootstrap dialog is a modal window, hidden until something opens it"},
    {"Mobile_Html5_MUI", "TJMenuPop", "covered", "an MUI pop-up menu is a popover, hidden until something opens it"},
    {"Mobile_Html5_MUI", "TJPopPanel", "covered", "a pop panel that does not open at start is a popover, hidden until something opens it"},
    {"Mobile_Html5_MUI", "TJSideSlip", "covered", "an MUI side slip waits beside the page until it slides in"},
    {"html5,Jquery", "TJDialog", "box", "the dialog widget makes the element its content, below the title bar it adds", 1, 27, -2, -28},
};

struct CsFramework {
    const char* name;
    double budget; // px
};
void PrintTo(const CsFramework& f, std::ostream* os) { *os << f.name; }

struct CsComponent {
    QString page, name, kind, id;
    CsBox canvas;
    bool password = false; // an edit box: takes a password; a label: asks for one
    QString coveredBy; // htmlId of the component the canvas shows over this one's centre
    QString holder;    // kind of the component whose part holds this one, if any
    QList<CsBox> items; // a horizontal menu's item buttons
};

struct CsPage {
    QString file, htmlfile;
    int width = 0, height = 0;
    QList<CsComponent> components;
};

bool csListed(const char* list, const QString& framework)
{
    return !*list || QString::fromLatin1(list).split(QLatin1Char(',')).contains(framework);
}

class CanvasSiteCheck : public DropTest, public ::testing::WithParamInterface<CsFramework> {
protected:
    QString framework() const { return QLatin1String(GetParam().name); }
    bool flows() const { return framework() == QLatin1String("Bootstrap") || framework() == QLatin1String("Mobile_Html5_MUI"); }

    // A new page through the new-page dialog: the category and tile picked with the mouse.
    void newPageFromTemplate(int category, int tile)
    {
        platform::ui::queueModal([=](QDialog* d) {
            auto* dialog = qobject_cast<TFormNewPage*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            QTreeWidgetItem* item = dialog->TreeView->topLevelItem(category);
            if (!item)
                return int(QDialog::Rejected);
            const QPoint at = dialog->TreeView->visualItemRect(item).center();
            press(dialog->TreeView->viewport(), at);
            release(dialog->TreeView->viewport(), at);
            TJPanelView* t = dialog->list ? dialog->list->tiles.value(tile) : nullptr;
            if (!t)
                return int(QDialog::Rejected);
            dialog->list->ensureWidgetVisible(t);
            press(t, QPoint(20, 20));
            release(t, QPoint(20, 20));
            dialog->ButtonOk->click();
            return dialog->result();
        });
        w->openAddPage();
    }

    // Moves the selected component through the sheet's position fields, as a user types them.
    void moveSelected(int left, int top)
    {
        for (auto [edit, value] : {std::pair{FormProperty->EditLeft, left}, std::pair{FormProperty->EditTop, top}}) {
            edit->setText(QString::number(value));
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }

    // Picks an entry of one of the sheet's lists for the selected component, as a user does.
    void choose(const char* combo, const QString& entry)
    {
        QComboBox* box = FormProperty->combo(QLatin1String(combo));
        ASSERT_NE(box, nullptr) << combo;
        const int i = box->findText(entry);
        ASSERT_GE(i, 0) << combo << " has no " << entry.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    QStringList paletteCaptions() const
    {
        QStringList captions;
        const auto kinds = w->XMLDocumentProperty.documentElement().children();
        // The last 13 entries are the frame sets of the palette's frame mode: each fills a page.
        for (qsizetype i = 0; i + 13 < kinds.size(); ++i) {
            const QString caption = docread::childText(kinds[i], QStringLiteral("name"));
            if (!pagedrop::kindOfCaption(caption).isEmpty())
                captions << caption;
        }
        return captions;
    }

    // Drops a palette entry where the drop target under `at` (page coordinates) takes it.
    QString dropAt(const QString& caption, const QPoint& at)
    {
        QWidget* target = testsupport::windowmouse::widgetAt(page(), at);
        while (target && target != page() && !pagedrop::isDropTarget(target))
            target = target->parentWidget();
        if (!target)
            target = page();
        static const QStringList gridded{QStringLiteral("表格"), QStringLiteral("列表"), QStringLiteral("图文表格"), QStringLiteral("数据表格")};
        if (gridded.contains(caption))
            answerGridDialog(0, 0);
        return dropNew(caption, target, target->mapFrom(page(), at));
    }

    // Every kind the palette offers, on the current page, laid out without overlaps: in rows
    // where the page places by position, one below the other where it flows.
    void dropEveryKind(int pageWidth)
    {
        int x = 10, y = 10, rowBottom = 10;
        // A master page holder leaves nothing in a flowing site: the last, it moves nothing else.
        QStringList captions = paletteCaptions();
        if (captions.removeOne(QStringLiteral("母版")))
            captions << QStringLiteral("母版");
        for (const QString& caption : captions) {
            SCOPED_TRACE(caption.toStdString());
            const QString name = dropAt(caption, flows() ? QPoint(10, rowBottom + 10) : QPoint(x, y));
            if (name.isEmpty() || name == QLatin1String("<refused>")) {
                refused << caption;
                continue;
            }
            QWidget* c = control(name);
            ASSERT_NE(c, nullptr);
            // A dialog opens where the canvas shows it, and leaves the page usable.
            if (pagedrop::kindOfCaption(caption) == QLatin1String("TJDialog")) {
                choose("ComboBoxModal", QStringLiteral("False"));
                choose("ComboBoxPopup", QStringLiteral("design"));
            }
            // A pop panel open at start lays its backdrop over the whole page.
            if (pagedrop::kindOfCaption(caption) == QLatin1String("TJPopPanel"))
                choose("ComboBoxOpen", QStringLiteral("False"));
            if (!flows() && x > 10 && x + c->width() > pageWidth - 10) {
                x = 10;
                y = rowBottom + 10;
                moveSelected(x, y);
            }
            const QRect box(c->mapTo(page(), QPoint(0, 0)), c->size());
            rowBottom = std::max(rowBottom, box.bottom() + 1);
            x = box.right() + 11;
        }
        // A child in every container that shows its body.
        for (const char* container : {"块", "面板", "窗口", "分组框", "标题栏页面", "模板页面"}) {
            const QString kind = pagedrop::kindOfCaption(QString::fromUtf8(container));
            for (const platform::XmlNode& e : w->pageDocument().documentElement().child(QStringLiteral("componet")).children()) {
                if (docread::childText(e, QStringLiteral("type")) != kind)
                    continue;
                QWidget* c = control(docread::childText(e, QStringLiteral("name")));
                // The part that takes the children: the component or its body.
                QWidget* body = c && pagedrop::isDropTarget(c) ? c : nullptr;
                for (QWidget* part : c ? c->findChildren<QWidget*>() : QList<QWidget*>())
                    if (!body && pagedrop::isDropTarget(part) &&
                        (part->objectName().endsWith(QLatin1String("_panel")) || part->objectName().endsWith(QLatin1String("_sheet1"))))
                        body = part;
                ASSERT_NE(body, nullptr) << container;
                if (body->isVisibleTo(page())) {
                    const QString made = dropNew(QStringLiteral("按钮"), body, QPoint(body->width() / 2, body->height() / 2));
                    EXPECT_FALSE(made.isEmpty() || made == QLatin1String("<refused>")) << container;
                }
                break;
            }
        }
    }

    // The current page's components as the canvas shows them now.
    CsPage recordPage()
    {
        CsPage p;
        p.file = w->tabPageFiles.value(w->currentTab);
        platform::XmlNode root = w->pageDocument().documentElement();
        p.width = docread::childText(root, QStringLiteral("pageWidth")).toInt();
        p.height = docread::childText(root, QStringLiteral("pageHeight")).toInt();
        for (const platform::XmlNode& e : root.child(QStringLiteral("componet")).children()) {
            CsComponent c;
            c.page = p.file;
            c.name = docread::childText(e, QStringLiteral("name"));
            c.kind = docread::childText(e, QStringLiteral("type"));
            c.id = docread::childText(e, QStringLiteral("htmlId"));
            // A flowing data grid's box is the canvas's; its script fills it with the grid.
            if (c.kind == QLatin1String("TJDataGrid") && flows())
                c.id += QStringLiteral("_box");
            QWidget* widget = control(c.name);
            if (!widget || !widget->isVisibleTo(page()))
                continue;
            const QPoint at = widget->mapTo(page(), QPoint(0, 0));
            c.canvas = {double(at.x()), double(at.y()), double(widget->width()), double(widget->height())};
            const QString says = docread::childText(e, QStringLiteral("placeholder")) + docread::childText(e, QStringLiteral("text"));
            c.password = (c.kind == QLatin1String("TJEdit") || c.kind == QLatin1String("TJLabel")) && says.contains(QStringLiteral("密码"));
            p.height = std::max(p.height, int(c.canvas.y + c.canvas.h) + 20);
            if (auto* menu = qobject_cast<TJMenuH*>(widget))
                for (const TMenuButton* b : menu->entryButtons()) {
                    const QPoint o = b->mapTo(page(), QPoint(0, 0));
                    c.items << CsBox{double(o.x()), double(o.y()), double(b->width()), double(b->height())};
                }
            p.components << c;
            // The body of a titled container, where its children stand: framed and as large
            // as the canvas draws it, not just a title strip.
            static const QHash<QString, QString> bodies{{QStringLiteral("TJExtPanel"), QStringLiteral("_body")},
                                                        {QStringLiteral("TJDialog"), QStringLiteral("_panel")},
                                                        {QStringLiteral("TJGroupBox"), QStringLiteral("_panel")}};
            QWidget* body = bodies.contains(c.kind) && !flows() ? control(c.name + QStringLiteral("_panel")) : nullptr;
            if (body && body->isVisibleTo(page())) {
                CsComponent part = c;
                part.kind = c.kind + QStringLiteral(" body");
                part.id = c.id + bodies.value(c.kind);
                const QPoint o = body->mapTo(page(), QPoint(0, 0));
                part.canvas = {double(o.x()), double(o.y()), double(body->width()), double(body->height())};
                part.items.clear();
                p.components << part;
            }
        }
        // The kind holding each component: a part's pareant is its owner's name and the part's.
        QHash<QString, QString> kindOf;
        for (const CsComponent& c : p.components)
            kindOf.insert(c.name, c.kind);
        for (const platform::XmlNode& e : root.child(QStringLiteral("componet")).children()) {
            const QString name = docread::childText(e, QStringLiteral("name"));
            const QString pareant = docread::childText(e, QStringLiteral("pareant"));
            for (CsComponent& c : p.components)
                if (c.name == name)
                    for (auto k = kindOf.constBegin(); k != kindOf.constEnd(); ++k)
                        if (pareant == k.key() || pareant.startsWith(k.key() + QLatin1Char('_')))
                            c.holder = k.value();
        }
        // What the canvas itself shows over a component's centre may cover it in the site too.
        QHash<QString, QString> ids;
        for (const CsComponent& c : p.components)
            if (!c.kind.endsWith(QLatin1String(" body")))
                ids.insert(c.name, c.id);
        for (CsComponent& c : p.components) {
            QWidget* self = control(c.name);
            for (QWidget* at = page()->childAt(QPoint(int(c.canvas.x + c.canvas.w / 2), int(c.canvas.y + c.canvas.h / 2))); at && at != page();
                 at = at->parentWidget()) {
                if (at == self)
                    break;
                QString name = at->objectName();
                if (name.startsWith(QLatin1String("mo_")))
                    name = name.mid(3);
                if (name == c.name)
                    break;
                if (ids.contains(name) && !self->isAncestorOf(at)) {
                    c.coveredBy = ids.value(name);
                    break;
                }
            }
        }
        // An edit box that follows a label asking for a password takes one, as the templates lay them out.
        for (qsizetype i = 1; i < p.components.size(); ++i)
            if (p.components[i].kind == QLatin1String("TJEdit") && p.components[i - 1].kind == QLatin1String("TJLabel") && p.components[i - 1].password)
                p.components[i].password = true;
        if (!keep.isEmpty())
            page()->grab(QRect(0, 0, p.width, p.height)).save(keep + QStringLiteral("/canvas_") + QFileInfo(p.file).completeBaseName() + QStringLiteral(".png"));
        return p;
    }

    void generate(const QString& out)
    {
        sitegen::SiteRun::Options o;
        o.appPath = appPath();
        o.projectDir = dir;
        o.target = platform::fs::designer(out);
        o.mode = QStringLiteral("all");
        o.comments = false;
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768"), QStringLiteral("Phone,375*667,375,667")};
        std::unique_ptr<sitegen::SiteRun> run;
        if (flows())
            run = std::make_unique<TFormCreate2Run>(o, sitegen::SiteRun::Callbacks{});
        else
            run = std::make_unique<TFormCreateAllHtml>(o, sitegen::SiteRun::Callbacks{});
        ASSERT_EQ(run->createAllHtml(), sitegen::SiteRun::Outcome::Finished) << qPrintable(run->errorText());
    }

    // Every "$name$" left in the site's own page, script and style files.
    QStringList holes(const QString& out) const
    {
        QStringList found;
        const QRegularExpression hole(QStringLiteral("\\$[A-Za-z][A-Za-z0-9_]*\\$"));
        QStringList files;
        for (QDirIterator it(out, {QStringLiteral("*.html"), QStringLiteral("*.htm"), QStringLiteral("*.js")}, QDir::Files); it.hasNext();)
            files << it.next();
        for (const char* css : {"css/config.css", "css/Tarvik.css"})
            if (QFileInfo::exists(out + QLatin1String(css)))
                files << out + QLatin1String(css);
        for (const QString& file : files) {
            const QString text = QString::fromUtf8(testsupport::readBytes(file));
            for (auto m = hole.globalMatch(text); m.hasNext();)
                found << QFileInfo(file).fileName() + QStringLiteral(": ") + m.next().captured(0);
        }
        found.removeDuplicates();
        return found;
    }

    QString keep;        // TARVIK_CANVAS_SITE/<framework>, or empty
    QStringList refused; // palette captions the page did not take
};

TEST_P(CanvasSiteCheck, EveryComponentStandsInTheSiteWhereTheCanvasShowsIt)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    const QString &chromium = tools->chromium, &node = tools->node;
    if (qEnvironmentVariableIsSet("TARVIK_CANVAS_SITE")) {
        keep = qEnvironmentVariable("TARVIK_CANVAS_SITE") + QLatin1Char('/') + framework();
        QDir(keep).removeRecursively();
        QDir().mkpath(keep);
    }

    // ---- the project, made by the designer ----
    w->show();
    newProject(framework());
    ASSERT_TRUE(w->projectOpen);
    QList<CsPage> pages;
    platform::XmlDocument library;
    library.loadFromFile(appPath() + QStringLiteral("model\\model.xml"));
    const auto categories = library.documentElement().findChild(framework()).children();
    ASSERT_FALSE(categories.isEmpty());
    for (qsizetype c = 0; c < categories.size(); ++c) {
        const auto models = categories[c].findChild(QStringLiteral("models")).children();
        for (qsizetype t = 0; t < models.size(); ++t) {
            SCOPED_TRACE(docread::childText(models[t], QStringLiteral("name")).toStdString());
            const int tabs = int(w->tabPageIds.size());
            newPageFromTemplate(int(c), int(t));
            ASSERT_EQ(int(w->tabPageIds.size()), tabs + 1);
            // The blank page takes every kind the palette offers.
            if (docread::childText(models[t], QStringLiteral("file")).isEmpty()) {
                const int width = docread::childText(w->pageDocument().documentElement(), QStringLiteral("pageWidth")).toInt();
                dropEveryKind(width > 0 ? width : 1024);
                if (HasFatalFailure())
                    return;
            }
            pages << recordPage();
        }
    }
    w->saveAll();
    platform::XmlDocument project;
    project.loadFromFile(dir + QStringLiteral("main.xml"));
    for (const platform::XmlNode& e : project.documentElement().findChild(QStringLiteral("treeView")).children())
        for (CsPage& p : pages)
            if (docread::childText(e, QStringLiteral("fliename")) == p.file)
                p.htmlfile = docread::childText(e, QStringLiteral("htmlfile"));

    // ---- the site, in one browser ----
    const QString out = keep.isEmpty() ? m_dir->path() + QStringLiteral("/site/") : keep + QStringLiteral("/site/");
    QDir().mkpath(out);
    generate(out);
    if (HasFatalFailure())
        return;
    QJsonArray job;
    for (const CsPage& p : pages) {
        QJsonArray ids;
        for (const CsComponent& c : p.components)
            ids.append(c.id);
        job.append(QJsonObject{{QStringLiteral("url"), QStringLiteral("file://") + out + p.htmlfile},
                               {QStringLiteral("root"), QFileInfo(p.file).completeBaseName()},
                               {QStringLiteral("width"), p.width},
                               {QStringLiteral("height"), p.height},
                               {QStringLiteral("ids"), ids}});
    }
    const QString jobFile = m_dir->path() + QStringLiteral("/canvascheck.json");
    testsupport::writeBytes(jobFile, QJsonDocument(job).toJson());
    QProcess p;
    if (!keep.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CANVASCHECK_SHOTS"), keep);
        p.setProcessEnvironment(env);
    }
    p.start(node, {QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/canvascheck.js"), chromium, jobFile});
    ASSERT_TRUE(p.waitForFinished(280000));
    const QByteArray err = p.readAllStandardError();
    ASSERT_EQ(p.exitCode(), 0) << err.constData();
    const QJsonArray report = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(report.size(), pages.size()) << err.constData();

    // ---- the comparison ----
    const double budget = GetParam().budget;
    QList<double> offsets;
    QStringList covered, over, known, passwords;
    int passwordBoxes = 0;
    QSet<const CsKnown*> used;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QJsonObject page = report[i].toObject();
        for (const QJsonValue& e : page.value(QStringLiteral("errors")).toArray())
            ADD_FAILURE() << "script error on " << qPrintable(pages[i].htmlfile) << ": " << qPrintable(e.toString());
        EXPECT_TRUE(page.value(QStringLiteral("root")).toObject().value(QStringLiteral("found")).toBool()) << "no page root in " << qPrintable(pages[i].htmlfile);
        const QJsonObject boxes = page.value(QStringLiteral("boxes")).toObject();
        for (const CsComponent& c : pages[i].components) {
            const QString where = pages[i].htmlfile + QLatin1Char(' ') + c.id + QStringLiteral(" (") + c.kind + QLatin1Char(')');
            const QJsonValue v = boxes.value(c.id);
            const QJsonObject b = v.toObject();
            const CsBox site{b.value(QStringLiteral("x")).toDouble(), b.value(QStringLiteral("y")).toDouble(), b.value(QStringLiteral("w")).toDouble(),
                             b.value(QStringLiteral("h")).toDouble()};
            const double offset = v.isObject() ? csOffset(c.canvas, site) : -1;
            const bool shown = b.value(QStringLiteral("shown")).toBool();
            const bool onTop = b.value(QStringLiteral("onTop")).toBool() ||
                               (!c.coveredBy.isEmpty() && b.value(QStringLiteral("coveredBy")).toString() == c.coveredBy);
            const QString what = !v.isObject() ? QStringLiteral("absent") : !shown || !onTop ? QStringLiteral("covered") : offset > budget ? QStringLiteral("box") : QString();
            const QString detail = QStringLiteral("canvas %1,%2 %3x%4, site %5,%6 %7x%8")
                                       .arg(c.canvas.x).arg(c.canvas.y).arg(c.canvas.w).arg(c.canvas.h)
                                       .arg(site.x, 0, 'f', 1).arg(site.y, 0, 'f', 1).arg(site.w, 0, 'f', 1).arg(site.h, 0, 'f', 1);
            // A menu shows its items as the canvas does, one box per item.
            if (!c.items.isEmpty()) {
                const QJsonArray items = b.value(QStringLiteral("items")).toArray();
                if (items.size() != c.items.size())
                    over << where + QStringLiteral(": %1 menu items in the site, %2 on the canvas").arg(items.size()).arg(c.items.size());
                for (qsizetype k = 0; k < std::min(items.size(), c.items.size()); ++k) {
                    const QJsonObject o = items[k].toObject();
                    const CsBox item{o.value(QStringLiteral("x")).toDouble(), o.value(QStringLiteral("y")).toDouble(),
                                     o.value(QStringLiteral("w")).toDouble(), o.value(QStringLiteral("h")).toDouble()};
                    if (csOffset(c.items[k], item) > budget)
                        over << where + QStringLiteral(": menu item %1 off by %2 px").arg(k + 1).arg(csOffset(c.items[k], item), 0, 'f', 1);
                }
            }
            if (c.password && c.kind == QLatin1String("TJEdit")) {
                ++passwordBoxes;
                const QJsonArray inputs = b.value(QStringLiteral("inputs")).toArray();
                if (!inputs.contains(QStringLiteral("password")) || inputs.contains(QStringLiteral("text")))
                    passwords << where;
            }
            const CsKnown* entry = nullptr;
            for (const CsKnown& k : kCsKnown)
                if (csListed(k.frameworks, framework()) && c.kind == QLatin1String(k.kind))
                    entry = &k;
            // What a hidden component holds is hidden with it.
            for (const CsKnown& k : kCsKnown)
                if (!entry && csListed(k.frameworks, framework()) && c.holder == QLatin1String(k.kind) &&
                    QLatin1String(k.what) == QLatin1String("covered"))
                    entry = &k;
            if (entry && QLatin1String(entry->what) == QLatin1String("box") && what == QLatin1String("box")) {
                const CsBox expected{c.canvas.x + entry->dx, c.canvas.y + entry->dy, c.canvas.w + entry->dw, c.canvas.h + entry->dh};
                const double shifted = csOffset(expected, site);
                if (shifted <= budget) {
                    used.insert(entry);
                    known << where + QStringLiteral(": box, ") + QString::fromUtf8(entry->reason);
                    offsets << shifted;
                    continue;
                }
            } else if (entry && what == QLatin1String(entry->what)) {
                used.insert(entry);
                known << where + QStringLiteral(": ") + what + QStringLiteral(", ") + QString::fromUtf8(entry->reason);
                continue;
            }
            if (v.isObject())
                offsets << offset;
            if (what == QLatin1String("absent"))
                over << where + QStringLiteral(": no element with this id");
            else if (what == QLatin1String("covered"))
                covered << where + QStringLiteral(": ") + (shown ? QStringLiteral("under ") + b.value(QStringLiteral("atCentre")).toString() : QStringLiteral("not shown")) +
                               QStringLiteral("; ") + detail;
            else if (what == QLatin1String("box"))
                over << where + QStringLiteral(": off by %1 px; ").arg(offset, 0, 'f', 1) + detail;
        }
    }
    std::sort(offsets.begin(), offsets.end());
    const double median = offsets.isEmpty() ? 0 : offsets[offsets.size() / 2];
    const double worst = offsets.isEmpty() ? 0 : offsets.last();
    const QStringList leftHoles = holes(out);
    std::printf("%s: %d components compared on %d pages; offset median %.1f px, worst %.1f px (budget %.0f); "
                "%d over budget, %d covered, %d holes, %d of %d password boxes shown in clear, %d known differences\n",
                qPrintable(framework()), int(offsets.size()), int(pages.size()), median, worst, budget, int(over.size()), int(covered.size()),
                int(leftHoles.size()), int(passwords.size()), passwordBoxes, int(known.size()));
    for (const QString& k : known)
        std::printf("  known: %s\n", qPrintable(k));
    if (!refused.isEmpty())
        std::printf("  not taken by the page: %s\n", qPrintable(refused.join(QStringLiteral(", "))));
    std::fflush(stdout);
    for (const QString& o : over)
        ADD_FAILURE() << qPrintable(o);
    for (const QString& c : covered)
        ADD_FAILURE() << "covered: " << qPrintable(c);
    for (const QString& h : leftHoles)
        ADD_FAILURE() << "hole: " << qPrintable(h);
    for (const QString& pw : passwords)
        ADD_FAILURE() << "password box shown in clear: " << qPrintable(pw);
    for (const CsKnown& k : kCsKnown)
        if (csListed(k.frameworks, framework()) && !used.contains(&k))
            ADD_FAILURE() << "the known difference of " << k.kind << " (" << k.what << ") no longer shows: remove it from the table";
}

INSTANTIATE_TEST_SUITE_P(Frameworks, CanvasSiteCheck,
                         ::testing::Values(CsFramework{"html5", 2}, CsFramework{"Jquery", 2}, CsFramework{"Bootstrap", 8},
                                           CsFramework{"Mobile_Html5_MUI", 8}),
                         [](const ::testing::TestParamInfo<CsFramework>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
