/*
 * Works out which stylesheets, scripts and pictures a generated page needs, writes the tags that
 * load them and copies the files to the target folder. createHeadIncludes fills the shared
 * registries from the framework, the page and its components; a registry holds file names with a
 * kind at the same index, and the kind later decides both the tag's path and the source folder.
 * createCssLinks and createJsLinks still add the page's own scriptUses entries while they write
 * tags, so copyRegisteredFiles has to run after them or those files are not copied. Registration
 * order is also tag order, so a library must be registered before whatever builds on it.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"

using namespace sitegen;
namespace fs = platform::fs;
using F = TFormFunction;

namespace {
const QString kJs = QStringLiteral("text/javascript");
const QString kStylePublic = QStringLiteral("stylePublic");
const QString kPublic = QStringLiteral("public");
const QString kFramePublic = QStringLiteral("framePublic");
const QString kProjectFile = QStringLiteral("ProjectFile");
const QString kExtSystem = QStringLiteral("ExtSystem");
const QString kLayout = QStringLiteral("jquerylayout");

bool anyOf(const PageIndex& p, std::initializer_list<const char*> kinds)
{
    for (const char* k : kinds)
        if (p.hasKind(QLatin1String(k)))
            return true;
    return false;
}

// A blank list gives no fields, but an empty field inside a list is kept: "a.css;;b.css" yields
// three entries, the middle one empty.
QStringList listFields(const QString& list)
{
    QStringList out;
    if (list.trimmed().isEmpty())
        return out;
    for (const QString& f : list.split(QLatin1Char(';')))
        out << f.trimmed();
    return out;
}
} // namespace

// Registers the files that the style table lists for one component kind and style. The kind is
// stored with every file, because sourceFolder later uses it as the folder name.
void TFormCreateAllHtml::addComponentIncludes(const QString& kind, const QString& style)
{
    if (F::stripSpaces(kind).isEmpty())
        return;
    // Every component of a kind and style names the same files: their lists are split once per run.
    QHash<QString, QList<IncludeLists>>& ofKind = m_includeLists[kind];
    auto known = ofKind.constFind(style);
    // An empty result is cached as well, so a style without entries is looked up once. The cache
    // key is kind and style without the frame, so the lists hold for the frame that was set at the
    // first lookup. The iterator is taken anew from insert, since the old one points at the end.
    if (known == ofKind.constEnd()) {
        QList<IncludeLists> lists;
        for (const StyleEntry* e : styles.entries(frame, kind, style))
            lists.append({listFields(e->fields.value(QStringLiteral("css"))), listFields(e->fields.value(QStringLiteral("js"))),
                          listFields(e->fields.value(QStringLiteral("jsBack"))), listFields(e->fields.value(QStringLiteral("file")))});
        known = ofKind.insert(style, lists);
    }
    for (const IncludeLists& e : *known) {
        for (const QString& f : e.css)
            cssFiles.add(f, QString(), kind);
        for (const QString& f : e.js)
            jsFiles.add(f, kJs, kind);
        for (const QString& f : e.jsBack)
            jsBackFiles.add(f, kJs, kind);
        for (const QString& f : e.file)
            imageFiles.add(f, QString(), kind);
    }
}

// Fills the registries in load order: framework lists first, then the fixed sets of the chosen
// framework, then what the page and its components ask for. For html5, reset.css is registered
// last here, so its tag follows those of the other stylesheets gathered in this method.
void TFormCreateAllHtml::createHeadIncludes()
{
    // 1. framework public lists
    for (const QString& f : styles.publicList(frame, QStringLiteral("css")).split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty())
            cssFiles.add(f.trimmed(), QString(), kStylePublic);
    for (const QString& f : styles.publicList(frame, QStringLiteral("js")).split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty())
            jsFiles.add(f.trimmed(), kJs, kStylePublic);
    for (const QString& f : styles.publicList(frame, QStringLiteral("file")).split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty())
            imageFiles.add(f.trimmed(), QString(), kStylePublic);
    // 2. framework sets
    auto treePictures = [&] {
        // These pictures go to cssImageFiles, not imageFiles, because copyRegisteredFiles puts
        // that registry under css\images beside the stylesheets instead of in the page's images
        // folder.
        for (const char* f : {"line_conn.gif", "loading.gif", "zTreeStandard.gif", "zTreeStandard.png"})
            cssImageFiles.add(QLatin1String(f), QString(), kStylePublic);
    };
    if (frame == QLatin1String("html5")) {
        for (const char* f : {"css.css", "movie.css", "css3.css"})
            cssFiles.add(QLatin1String(f), QString(), kStylePublic);
        // The page script makes an accordion and an up-down box jQuery UI widgets too: without
        // the library the script stops at them and neither works.
        const bool ui = anyOf(page, {"TJDialog", "TJDateTimePicker", "TJChart", "TJDataGrid", "TJTreeView", "TJRegion",
                                     "TJContainer", "TJSlider", "TJDatemenu", "TJProgressBar", "TJAccordion", "TJUpDownEdit"});
        // Starting from ui guarantees that jQuery UI is never registered without jQuery. A page
        // whose one component is a TJSlider gets both libraries, while one with just a TJMenuV
        // gets jQuery alone.
        const bool jq = ui || anyOf(page, {"TJTabControl", "TJMenuH", "TJChart", "TJTreeView", "TJMenuV", "TJImages",
                                           "TJRegion", "TJContainer"});
        if (jq)
            jsFiles.add(QStringLiteral("jquery-1.10.2.js"), kJs, kPublic);
        if (ui) {
            jsFiles.add(QStringLiteral("jquery-ui.min.js"), kJs, kPublic);
            cssFiles.add(QStringLiteral("jqueryui.css"), QString(), kStylePublic);
        }
        if (page.hasKind(QStringLiteral("TJTreeView")))
            treePictures();
        if (page.hasKind(QStringLiteral("TJChart")))
            jsFiles.add(QStringLiteral("echarts-all.js"), kJs, kPublic);
    } else if (frame == QLatin1String("Jquery")) {
        jsFiles.add(QStringLiteral("jquery-1.10.2.js"), kJs, kPublic);
        jsFiles.add(QStringLiteral("jquery-ui.min.js"), kJs, kPublic);
        cssFiles.add(QStringLiteral("jqueryui.css"), QString(), kStylePublic);
        if (page.hasKind(QStringLiteral("TJTreeView")))
            treePictures();
        if (page.hasKind(QStringLiteral("TJChart")))
            jsFiles.add(QStringLiteral("echarts-all.js"), kJs, kPublic);
        if (anyOf(page, {"TJTabControl", "TJDataGrid", "TJAccordion"}))
            jsFiles.add(QStringLiteral("resizeComponents.js"), kJs, kPublic);
        // The layout kind keeps its script apart from the others: createJsLinks links it from
        // layout/ and copyRegisteredFiles copies it there. Its two stylesheets still go to css.
        if (anyOf(page, {"TJContainer", "TJRegion", "TJAccordion"})) {
            jsFiles.add(QStringLiteral("jquery.layout.js"), kJs, kLayout);
            cssFiles.add(QStringLiteral("layout-default.css"), QString(), kLayout);
            cssFiles.add(QStringLiteral("tlayout.css"), QString(), kLayout);
        }
    } else if (frame == QLatin1String("Ext4.1")) {
        if (pageHasHtmlKind(page))
            for (const char* f : {"css.css", "movie.css", "css3.css"})
                cssFiles.add(QLatin1String(f), QString(), kStylePublic);
        // Version 5.0 registers neither file because createCssLinks writes the library and theme
        // tags for that version itself.
        if (frameVersion != QLatin1String("5.0")) {
            cssFiles.add(QStringLiteral("extjs/resources/css/ext-all.css"), QString(), kExtSystem);
            jsFiles.add(QStringLiteral("extjs/ext-all.js"), kJs, kExtSystem);
        }
        if (anyOf(page, {"TJMenuH", "TJMenuV"}))
            jsFiles.add(QStringLiteral("jquery-1.10.2.js"), kJs, kPublic);
        // The page body links the chart library as on the other frameworks' pages.
        if (page.hasKind(QStringLiteral("TJChart")))
            jsFiles.add(QStringLiteral("echarts-all.js"), kJs, kPublic);
    }
    // 3. comments
    if (hasComments() && m_options.comments) {
        // Registered here for every framework because an html5 or Ext page may have no component
        // that brings jQuery in; it comes before comment.js so that it loads first.
        jsFiles.add(QStringLiteral("jquery-1.10.2.js"), kJs, kPublic);
        cssFiles.add(QStringLiteral("comment.css"), QString(), kFramePublic);
        jsFiles.add(QStringLiteral("comment.js"), kJs, kFramePublic);
    }
    // 4, 5.
    if (!page.page(QStringLiteral("background")).trimmed().isEmpty())
        imageFiles.add(page.page(QStringLiteral("background")), QString(), kProjectFile);
    // The page itself is treated like a component of kind TBody, with its page type as the style.
    addComponentIncludes(QStringLiteral("TBody"), page.page(QStringLiteral("pageType")));
    // 6. components
    for (const Comp& c : page.comps) {
        for (const char* e : {"image", "hover", "hover1", "hover2", "backgroundLevel1", "backgroundLevel2", "bullet",
                              "flash", "titleBackground"}) {
            const QString v = c.get(QLatin1String(e));
            // A bullet property can hold a numbering style instead of a picture name; such a value
            // names no file and must not reach the image registry. The other properties are taken
            // as file names whenever they are not blank.
            if (v.trimmed().isEmpty() || (qstrcmp(e, "bullet") == 0 && F::isNumberingStyle(v)))
                continue;
            imageFiles.add(v, QString(), kProjectFile);
        }
        if (c.type == QLatin1String("TJFlash")) {
            if (frame == QLatin1String("Ext4.1")) {
                jsFiles.add(QStringLiteral("swfobject.js"), kJs, kStylePublic);
            } else {
                jsFiles.add(QStringLiteral("flashshow.js"), kJs, kStylePublic);
                cssFiles.add(QStringLiteral("TFlash.css"), QString(), kStylePublic);
            }
        }
        // The ExtSystem kind makes createJsLinks use this path as it stands, without the js/
        // prefix, and makes sourceFolder return no folder to copy from.
        if (c.type == QLatin1String("TJDataGrid") && frame == QLatin1String("Ext4.1"))
            jsFiles.add(QStringLiteral("extjs/Ext.ux.data.PagingStore.js"), kJs, kExtSystem);
        addComponentIncludes(c.type, c.style);
    }
    // 7. chart themes
    if (frame != QLatin1String("Ext4.1"))
        for (const Comp& c : page.comps) {
            // The theme name becomes part of the file name: "dark" registers themedark.js. An
            // empty or "default" theme needs no extra script.
            const QString theme = c.get(QStringLiteral("theme"));
            if (c.type == QLatin1String("TJChart") && !theme.isEmpty() && theme != QLatin1String("default"))
                jsFiles.add(QStringLiteral("theme") + theme + QStringLiteral(".js"), kJs, kPublic);
        }
    // 8.
    if (frame == QLatin1String("html5"))
        cssFiles.add(QStringLiteral("reset.css"), QString(), kStylePublic);
}

// Writes the stylesheet tags in registration order, followed by the generated sheets. It also
// changes cssFiles, so it is not a plain getter.
QString TFormCreateAllHtml::createCssLinks()
{
    // An entry reads file, bar, type: "my.css|text/css" is taken here, and createJsLinks takes the
    // entries of other types.
    for (const QString& entry : page.page(QStringLiteral("scriptUses")).split(QLatin1Char(';'))) {
        if (F::nthField(entry, QLatin1Char('|'), 2) == QLatin1String("text/css"))
            cssFiles.add(F::nthField(entry, QLatin1Char('|'), 1), QString(), kProjectFile);
    }
    auto line = [](const QString& href) {
        return QStringLiteral("\t<link href=\"") + escAttr(href) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />\r");
    };
    // The value "0" turns merging on, and just for the Jquery frame. Style and component sheets
    // then lose their own tags in favour of css/tvpublic.css; jqueryui.css keeps its own.
    // copyRegisteredFiles repeats this condition and must agree with it.
    const bool merged = cssMerge == QLatin1String("0") && frame == QLatin1String("Jquery");
    QString out;
    for (int i = 0; i < cssFiles.files.size(); ++i) {
        const QString& file = cssFiles.files[i];
        const QString& kind = cssFiles.kinds[i];
        // ExtSystem names already carry their path from the page, such as
        // extjs/resources/css/ext-all.css, so a css/ prefix would break the link.
        if (kind == kExtSystem)
            out += line(file);
        else if (kind == kLayout || kind == kPublic || kind == kFramePublic || kind == kProjectFile)
            out += line(QStringLiteral("css/") + file);
        else if (!merged || file == QLatin1String("jqueryui.css"))
            out += line(QStringLiteral("css/") + file);
    }
    if (merged)
        out += line(QStringLiteral("css/tvpublic.css"));
    // With merging on, this pass gives component sheets such as treeview.css the tag that the loop
    // above withheld. With merging off they were already linked, and the second tag puts their
    // rules after the other registered sheets.
    static const QStringList again{"zTreeStyle.css", "treeview.css", "cum.css", "ui.jqgrid.css", "chart.css"};
    for (const QString& file : cssFiles.files)
        if (again.contains(file))
            out += line(QStringLiteral("css/") + file);
    if (merged)
        out += line(QStringLiteral("css/") + tarvikCss);
    // The configuration sheet is the last one linked from css/, so where selectors are equally
    // specific its rules override the earlier ones.
    out += line(QStringLiteral("css/") + configCss);
    if (frame == QLatin1String("Ext4.1") && frameVersion == QLatin1String("5.0")) {
        // The colour folder names the theme, except that "default" stands for "classic" and gives
        // extjs/ext-theme-classic/ext-theme-classic.js. The library tag is written before the
        // theme script, which extends it.
        const QString t = colorStyleFolder == QLatin1String("default") ? QStringLiteral("classic") : colorStyleFolder;
        out += QStringLiteral("\t<script src=\"extjs/ext-all.js\"></script>\r");
        out += QStringLiteral("\t<script src=\"extjs/ext-theme-") + t + QStringLiteral("/ext-theme-") + t + QStringLiteral(".js\"></script>\r");
        if (page.hasKind(QStringLiteral("TJChart")))
            out += QStringLiteral("\t<script src=\"extjs/ext-charts.js\"></script>\r");
        out += QStringLiteral("\t<link rel=\"stylesheet\" href=\"extjs/ext-theme-") + t + QStringLiteral("/resources/ext-theme-") + t +
               QStringLiteral("-all.css\">\r");
    }
    return out;
}

// Registers the page's remaining scripts, then writes the script tags. For Ext, the generated page
// script is registered before the scriptUses entries, so those load after it.
QString TFormCreateAllHtml::createJsLinks(const QString& htmlFile, const QString& pageScript)
{
    const QString base = baseOf(htmlFile);
    if (frame == QLatin1String("Ext4.1"))
        jsFiles.add(base + QStringLiteral(".js"), kJs, QStringLiteral("ExtJsFile"));
    for (const QString& entry : page.page(QStringLiteral("scriptUses")).split(QLatin1Char(';'))) {
        if (entry.trimmed().isEmpty())
            continue;
        const QString type = F::nthField(entry, QLatin1Char('|'), 2);
        if (type != QLatin1String("text/css"))
            jsFiles.add(F::nthField(entry, QLatin1Char('|'), 1), type, kProjectFile);
    }
    QString out;
    for (int i = 0; i < jsFiles.files.size(); ++i) {
        const QString& file = jsFiles.files[i];
        const QString& kind = jsFiles.kinds[i];
        const QString type = escAttr(jsFiles.types[i]);
        // ExtSystem and ExtJsFile scripts are linked relative to the page, not under js/. The test
        // comes first so that their paths stay untouched. The branch after it writes no tag for
        // echarts-all.js, which remains registered so that it is still copied.
        if (kind == kExtSystem || kind == QLatin1String("ExtJsFile"))
            out += QStringLiteral("\t<script type=\"") + type + QStringLiteral("\" src=\"") + escAttr(file) + QStringLiteral("\"></script>\r");
        else if (file == QLatin1String("echarts-all.js"))
            continue;
        else if (kind == kLayout)
            out += QStringLiteral("\t<script type=\"text/javascript\" src=\"layout/") + escAttr(file) + QStringLiteral("\"></script>\r");
        else
            out += QStringLiteral("\t<script type=\"") + type + QStringLiteral("\" src=\"js/") + escAttr(file) + QStringLiteral("\"></script>\r");
    }
    // The page script gets its tag after all registered scripts, so the libraries it uses are
    // loaded by then. A script of nothing but spaces gets no tag.
    if (frame == QLatin1String("Jquery") && !F::stripSpaces(pageScript).isEmpty())
        out += QStringLiteral("\t<script type=\"text/javascript\" src=\"") + escAttr(base) + QStringLiteral(".js\"></script>\r");
    return out;
}

// Writes the tags for the jsBack registry, kept apart from createJsLinks so that the caller can
// place them elsewhere in the page. Every file is linked from js/, which is also where
// copyRegisteredFiles puts it.
QString TFormCreateAllHtml::createJsBackLinks() const
{
    QString out;
    for (int i = 0; i < jsBackFiles.files.size(); ++i)
        out += QStringLiteral("<script type=\"") + escAttr(jsBackFiles.types[i]) + QStringLiteral("\" src=\"js/") +
               escAttr(jsBackFiles.files[i]) + QStringLiteral("\"></script>\r");
    return out;
}

// Folder a registered file is fetched from; empty for kinds that are not copied.
QString TFormCreateAllHtml::sourceFolder(const QString& kind, const QString& registry) const
{
    const QString A = m_options.appPath + QStringLiteral("componentstyle\\");
    const QString Fw = frame + QLatin1Char('\\');
    const QString C = colorStyleFolder + QLatin1Char('\\');
    const QString sub = registry == QLatin1String("css") ? QStringLiteral("css\\")
                        : registry == QLatin1String("image") ? QStringLiteral("images\\")
                                                             : QStringLiteral("js\\");
    const bool script = registry == QLatin1String("js") || registry == QLatin1String("jsBack");
    // Public files are shared by all frameworks, and framePublic ones by all colour styles of one
    // framework. Both tests stand before the jsBack rule, so they hold for back scripts too.
    if (kind == kPublic)
        return A + QStringLiteral("public\\") + sub;
    if (kind == kFramePublic)
        return A + Fw + QStringLiteral("public\\") + sub;
    // Back scripts live in the js folder of their kind, where stylePublic stands for the folder
    // named public.
    if (registry == QLatin1String("jsBack"))
        return fs::isBareName(kind) ? A + Fw + C + (kind == kStylePublic ? QStringLiteral("public") : kind) + QStringLiteral("\\js\\") : QString();
    if (kind == kStylePublic || (kind == kLayout && registry != QLatin1String("image")))
        return A + Fw + C + QStringLiteral("public\\") + sub;
    // Project files lie together in one folder, so no css, js or images part is added.
    if (kind == kProjectFile)
        return m_options.projectDir + QStringLiteral("files\\");
    if (kind == kExtSystem && registry != QLatin1String("image"))
        return QString();
    // The ExtJsFile script is written straight into the target folder by createExtPageScript, so
    // there is nothing to fetch.
    if ((kind == QLatin1String("ExtJsFile") || kind == QLatin1String("NoCopy")) && script)
        return QString();
    if (kind == kExtSystem || kind == QLatin1String("ExtJsFile") || kind == QLatin1String("NoCopy") || kind == kLayout)
        return A + Fw + C + kind + QLatin1Char('\\') + sub; // "as any other kind"
    // A component kind names a folder of the colour style; a stray text must not leave it.
    return fs::isBareName(kind) ? A + Fw + C + kind + QLatin1Char('\\') + sub : QString();
}

void TFormCreateAllHtml::copyRegisteredFiles()
{
    Placing how;
    how.projectFiles = projectFilesFolder();
    how.firstCopyWins = true;
    // sourceFolder needs the real registry name to apply its jsBack rule, whereas for placing, a
    // back script counts as an ordinary js file.
    auto place = [&](const QString& file, const QString& kind, const QString& registry, const QString& destFolder) {
        placeRegisteredFile(sourceFolder(kind, registry), file, kind, registry == QLatin1String("jsBack") ? QStringLiteral("js") : registry,
                            destFolder, how);
    };
    // With merging on, these sheets are still copied one by one because createCssLinks links them
    // separately. A sheet that gets its own tag there must be kept here too, or the tag points at
    // a missing file.
    static const QStringList mergedKeep{"jqueryui.css", "zTreeStyle.css", "treeview.css", "cum.css",
                                        "ui.jqgrid.css", "layout-default.css", "tlayout.css", "chart.css"};
    const bool merged = cssMerge == QLatin1String("0") && frame == QLatin1String("Jquery");
    for (int i = 0; i < cssFiles.files.size(); ++i) {
        const QString& kind = cssFiles.kinds[i];
        // For example, css.css of kind stylePublic is skipped when merging, while a project sheet
        // is copied under any name.
        if (merged && !mergedKeep.contains(cssFiles.files[i]) && kind != kExtSystem && kind != kProjectFile &&
            kind != kPublic && kind != kFramePublic)
            continue;
        place(cssFiles.files[i], kind, QStringLiteral("css"), QStringLiteral("css"));
    }
    // The destination has to match the src that createJsLinks writes: layout/ for the layout kind
    // and js/ for the rest.
    for (int i = 0; i < jsFiles.files.size(); ++i)
        place(jsFiles.files[i], jsFiles.kinds[i], QStringLiteral("js"), jsFiles.kinds[i] == kLayout ? QStringLiteral("layout") : QStringLiteral("js"));
    for (int i = 0; i < jsBackFiles.files.size(); ++i)
        place(jsBackFiles.files[i], jsBackFiles.kinds[i], QStringLiteral("jsBack"), QStringLiteral("js"));
    for (int i = 0; i < imageFiles.files.size(); ++i)
        place(imageFiles.files[i], imageFiles.kinds[i], QStringLiteral("image"), QStringLiteral("images"));
    // Pictures used by stylesheets come from the public folder of the current frame and colour
    // style and keep their place below css, so relative paths from a sheet to images/ still work
    // in the target.
    const QString styleImages = m_options.appPath + QStringLiteral("componentstyle\\") + frame + QLatin1Char('\\') +
                                colorStyleFolder + QStringLiteral("\\public\\css\\images\\");
    for (const QString& file : cssImageFiles.files)
        copyOnce(styleImages + file, targetFolder + QStringLiteral("css\\images\\") + file,
                 QStringLiteral(" (jqueryUI---image\\css)----"));
    copyStyleImagesOnce(styleImages, getLangText(QStringLiteral("文件不存在:"), 10343));
}
