#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/sitegen_links.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QFile>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <iterator>

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

namespace {
const QString kC2StylePublic = QStringLiteral("stylePublic");
const QString kC2FramePublic = QStringLiteral("framePublic");
const QString kC2ProjectFile = QStringLiteral("ProjectFile");
const QString kC2Js = QStringLiteral("text/javascript");

// The ";" fields of a list, trimmed, without the empty ones.
QStringList c2Entries(const QString& list)
{
    QStringList out;
    const int n = F::fieldCount(list, QLatin1Char(';'));
    for (int i = 1; i <= n; ++i) {
        const QString f = F::nthField(list, QLatin1Char(';'), i);
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

QString c2Slashes(QString file) { return file.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The elements naming pictures a page uses, in the order they are registered.
const char* const kC2Pictures[] = {"image",  "hover",  "hover1", "hover2",         "backgroundLevel1",
                                   "backgroundLevel2", "bullet", "flash", "titleBackground"};
constexpr int kC2PictureCount = int(std::size(kC2Pictures));

// Which of those elements the component holds (bit k for kC2Pictures[k]), most hold none
// of them. A component without its element (a page summary's) may hold any.
quint32 c2PicturesHeld(const Comp& c)
{
    if (c.node.isNull())
        return (1u << kC2PictureCount) - 1;
    static const Comp::Names names(kC2Pictures, kC2PictureCount);
    return c.holds(names);
}
// The kind and style pairs of a page's components met so far, by a hash of both: a pair
// met again costs one hash and one compare instead of a compare with each pair met. It
// keeps the first kC2PairRoom pairs; one beyond them reads as new every time.
class C2PairsMet {
public:
    // Whether the pair of `c` was met before; enters it when not.
    bool seen(const Comp& c)
    {
        const size_t hash = hashOf(c.type, c.style);
        size_t at = hash & (kSlots - 1);
        for (; m_slots[at].comp; at = (at + 1) & (kSlots - 1)) {
            const Slot& s = m_slots[at];
            if (s.hash == hash && s.comp->type == c.type && s.comp->style == c.style)
                return true;
        }
        if (m_count < kC2PairRoom) {
            m_slots[at] = {hash, &c};
            ++m_count;
        }
        return false;
    }

private:
    static constexpr int kC2PairRoom = 64;
    static constexpr size_t kSlots = 128; // twice the room: an empty slot always ends a probe
    // From the lengths and a few signs of each: kinds share their start, and pairs that
    // meet in a slot are told apart by the compare anyway.
    static size_t hashOf(const QString& kind, const QString& style)
    {
        auto sample = [](const QString& s) {
            const qsizetype n = s.size();
            return n == 0 ? size_t(0)
                          : size_t(n) | size_t(s[n - 1].unicode()) << 12 | size_t(s[n / 2].unicode()) << 28 |
                                size_t(s[(n - 1) / 3].unicode()) << 44;
        };
        const size_t h = (sample(kind) * 0x9E3779B97F4A7C15ull) ^ sample(style);
        return (h * 0xff51afd7ed558ccdull) >> 32;
    }
    struct Slot {
        size_t hash = 0;
        const Comp* comp = nullptr;
    };
    Slot m_slots[kSlots];
    int m_count = 0;
};
} // namespace

bool TFormCreate2Run::isMergeable(const QString& file) const
{
    return !m_noMerge.contains(file);
}

bool TFormCreate2Run::inMergedSheet(const QString& file, const QString& kind) const
{
    // The merged sheet holds what the component styles name: the project's sheets, the
    // comment viewer's and the public ones are linked and copied one by one.
    return cssMerge == QLatin1String("0") && kind != kC2ProjectFile && kind != kC2FramePublic && kind != kC2StylePublic &&
           isMergeable(file);
}

void TFormCreate2Run::registerStyleFiles(const QString& kind, const QString& style)
{
    // A kind met before is not blank: only a new one is looked at.
    auto byStyle = m_styleFiles.find(kind);
    if (byStyle == m_styleFiles.end()) {
        if (F::stripSpaces(kind).isEmpty())
            return;
        byStyle = m_styleFiles.insert(kind, {});
    }
    auto it = byStyle->find(style);
    if (it == byStyle->end()) {
        StyleFiles files;
        for (const StyleEntry* e : styles.entries(frame, kind, style)) {
            files.css += c2Entries(e->fields.value(QStringLiteral("css")));
            files.js += c2Entries(e->fields.value(QStringLiteral("js")));
            files.jsBack += c2Entries(e->fields.value(QStringLiteral("jsBack")));
            files.file += c2Entries(e->fields.value(QStringLiteral("file")));
        }
        it = byStyle->insert(style, files);
    }
    // The same kind and style again on a page adds nothing: its files are registered.
    if (it->page == m_page)
        return;
    it->page = m_page;
    const bool bootstrap = frame == QLatin1String("Bootstrap");
    for (const QString& f : it->css)
        if (!(bootstrap && !tabsMode && f == QLatin1String("tvtabnav.css")))
            cssFiles.add(f, QString(), kind);
    for (const QString& f : it->js)
        jsFiles.add(f, kC2Js, kind);
    for (const QString& f : it->jsBack)
        if (!(bootstrap && !tabsMode && f == QLatin1String("tvtabnav.js")))
            jsBackFiles.add(f, kC2Js, kind);
    for (const QString& f : it->file)
        imageFiles.add(f, QString(), kind);
}

void TFormCreate2Run::createHeadIncludes()
{
    ++m_page; // no kind and style is registered on this page yet
    // The public lists are the same for every page of the run.
    StyleFiles& pub = m_publicFiles;
    if (pub.page == 0) {
        pub.css = c2Entries(styles.publicList(frame, QStringLiteral("css")));
        pub.js = c2Entries(styles.publicList(frame, QStringLiteral("js")));
        pub.file = c2Entries(styles.publicList(frame, QStringLiteral("file")));
        pub.jsBack = c2Entries(styles.publicList(frame, QStringLiteral("jsBack")));
        pub.page = 1;
    }
    for (const QString& f : std::as_const(pub.css))
        cssFiles.add(f, QString(), kC2StylePublic);
    for (const QString& f : std::as_const(pub.js))
        jsFiles.add(f, kC2Js, kC2StylePublic);
    for (const QString& f : std::as_const(pub.file))
        imageFiles.add(f, QString(), kC2StylePublic);
    for (const QString& f : std::as_const(pub.jsBack))
        jsBackFiles.add(f, kC2Js, kC2StylePublic);
    if (m_options.comments && hasComments()) {
        cssFiles.add(QStringLiteral("comment.css"), QString(), kC2FramePublic);
        jsBackFiles.add(QStringLiteral("comment.js"), kC2Js, kC2FramePublic);
    }
    registerStyleFiles(QStringLiteral("TBody"), page.page(QStringLiteral("pageType")));
    const QString background = page.page(QStringLiteral("background")).trimmed();
    if (!background.isEmpty())
        imageFiles.add(page.page(QStringLiteral("background")), QString(), kC2ProjectFile);
    // Most components repeat a kind and style met before on the page, whose files are
    // registered: those are told apart here by a table of the first pairs met, the rest
    // by the registry's own lookups.
    C2PairsMet met;
    for (const Comp& c : page.comps)
        if (!met.seen(c))
            registerStyleFiles(c.type, c.style);
    for (const Comp& c : page.comps) {
        for (quint32 held = c2PicturesHeld(c); held; held &= held - 1) {
            const QLatin1String element(kC2Pictures[qCountTrailingZeroBits(held)]);
            const QString v = c.get(element);
            if (v.trimmed().isEmpty())
                continue;
            if (element == QLatin1String("bullet") && F::isNumberingStyle(v))
                continue;
            imageFiles.add(v, QString(), kC2ProjectFile);
        }
        if (c.type == QLatin1String("TJTabControl") || c.type == QLatin1String("TJNavigation")) {
            const XmlNode list = c.node.findChild(QStringLiteral("list"));
            if (list.isNull())
                continue;
            for (const XmlNode& e : list.children()) {
                const QString icon = F::nthField(e.text(), QLatin1Char('|'), 8);
                if (!icon.isEmpty() && !isFontIcon(icon))
                    imageFiles.add(icon, QString(), kC2ProjectFile);
            }
        }
    }
}

QString TFormCreate2Run::createCssLinks()
{
    const QString uses = page.page(QStringLiteral("scriptUses"));
    if (!uses.trimmed().isEmpty())
        for (const QString& entry : c2Entries(uses))
            if (F::nthField(entry, QLatin1Char('|'), 2) == QLatin1String("text/css")) {
                const QString file = F::nthField(entry, QLatin1Char('|'), 1);
                if (!file.isEmpty())
                    cssFiles.add(file, QString(), kC2ProjectFile);
            }
    auto line = [](const QString& file) {
        return QStringLiteral("\t<link href=\"css/") + escAttr(c2Slashes(file)) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />\r");
    };
    QString out;
    for (int i = 0; i < cssFiles.files.size(); ++i) {
        const QString& kind = cssFiles.kinds[i];
        const QString& file = cssFiles.files[i];
        if (kind == kC2ProjectFile && !isRelativeName(file))
            continue;
        // Without merging every sheet is its own file; merged ones reach the page through the merged sheet.
        if (!inMergedSheet(file, kind))
            out += line(file);
    }
    if (cssMerge == QLatin1String("0"))
        out += line(tarvikCss);
    out += line(configCss);
    return out;
}

QString TFormCreate2Run::createJsLinks()
{
    const QString uses = page.page(QStringLiteral("scriptUses"));
    if (!uses.trimmed().isEmpty())
        for (const QString& entry : c2Entries(uses)) {
            const QString type = F::nthField(entry, QLatin1Char('|'), 2);
            const QString file = F::nthField(entry, QLatin1Char('|'), 1);
            if (type != QLatin1String("text/css") && !file.isEmpty())
                jsFiles.add(file, type, kC2ProjectFile);
        }
    QString out;
    for (int i = 0; i < jsFiles.files.size(); ++i) {
        if (jsFiles.kinds[i] == kC2ProjectFile && !isRelativeName(jsFiles.files[i]))
            continue;
        out += QStringLiteral("\t<script type=\"") + escAttr(jsFiles.types[i]) + QStringLiteral("\" src=\"js/") +
               escAttr(c2Slashes(jsFiles.files[i])) + QStringLiteral("\"></script>\r");
    }
    return out;
}

QString TFormCreate2Run::createJsBackLinks(const QString& htmlFile, const QString& pageScript) const
{
    QString out;
    for (int i = 0; i < jsBackFiles.files.size(); ++i)
        out += QStringLiteral("<script type=\"") + escAttr(jsBackFiles.types[i]) + QStringLiteral("\" src=\"js/") +
               escAttr(c2Slashes(jsBackFiles.files[i])) + QStringLiteral("\"></script>\r");
    if (!F::stripSpaces(pageScript).isEmpty())
        out += QStringLiteral("<script type=\"text/javascript\" src=\"") + escAttr(baseOf(htmlFile)) +
               QStringLiteral(".js\"></script>\r");
    return out;
}

void TFormCreate2Run::createMergedCss(const QString& caption)
{
    QStringList files, kinds;
    QSet<QString> seen;
    for (const QString& kind : styles.kinds(frame)) {
        if (kind == QLatin1String("public"))
            continue;
        for (const StyleEntry& e : styles.styles(frame, kind)) {
            const QString css = e.fields.value(QStringLiteral("css"));
            if (css.isEmpty())
                continue;
            for (const QString& f : c2Entries(css))
                if (!seen.contains(f)) {
                    seen.insert(f);
                    files << f;
                    kinds << kind;
                }
        }
    }
    const QString root = m_options.appPath + QStringLiteral("componentstyle\\") + frame + QLatin1Char('\\') + colorStyleFolder +
                         QLatin1Char('\\');
    QByteArray out = "@charset \"utf-8\";\r\n";
    for (int i = 0; i < files.size(); ++i) {
        if (!isMergeable(files[i]))
            continue;
        const QString source = root + kinds[i] + QStringLiteral("\\css\\") + files[i];
        QFile f(fs::native(source));
        if (!fs::isBareName(kinds[i]) || !f.open(QIODevice::ReadOnly)) {
            message(caption + QStringLiteral("----") + getLangText(QStringLiteral("文件不存在:"), 10343) + source);
            continue;
        }
        out += "\r\n/*---------------------" + files[i].toUtf8() + "------------------*/\r\n";
        for (const QString& line : splitLines(QString::fromUtf8(f.readAll())))
            if (!line.contains(QLatin1String("@charset \"utf-8\";")))
                out += line.toUtf8() + "\r\n";
    }
    QFile o(fs::native(targetFolder + QStringLiteral("css\\") + tarvikCss));
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(out) != out.size())
        throw platform::EFileError(QStringLiteral("cannot write ") + o.fileName());
}

void TFormCreate2Run::copyRegisteredFiles()
{
    const QString F0 = m_options.appPath + QStringLiteral("componentstyle\\") + frame + QLatin1Char('\\');
    const QString S = F0 + colorStyleFolder + QLatin1Char('\\');
    Placing how;
    how.projectFiles = m_options.projectDir + QStringLiteral("files");
    how.relativeNamesOnly = true;
    how.reportCopyFailure = true;
    // The folders a kind's files come from are the same on every page: made once per run.
    const char* const subs[] = {"css", "js", "images"};
    auto place = [&](const QString& file, const QString& kind, int sub, const QString& registry, const QString& destFolder) {
        if (kind == kC2ProjectFile)
            return placeRegisteredFile(how.projectFiles, file, kind, registry, destFolder, how);
        auto folders = m_styleFolders.constFind(kind);
        if (folders == m_styleFolders.constEnd()) {
            std::array<QString, 3> made;
            for (int k = 0; k < 3; ++k)
                if (kind == kC2StylePublic)
                    made[size_t(k)] = S + QStringLiteral("public\\") + QLatin1String(subs[k]);
                else if (kind == kC2FramePublic)
                    made[size_t(k)] = F0 + QStringLiteral("public\\") + QLatin1String(subs[k]);
                else if (fs::isBareName(kind))
                    made[size_t(k)] = S + kind + QLatin1Char('\\') + QLatin1String(subs[k]);
            folders = m_styleFolders.insert(kind, made);
        }
        placeRegisteredFile((*folders)[size_t(sub)], file, kind, registry, destFolder, how);
    };
    const QString css = QStringLiteral("css"), js = QStringLiteral("js"), image = QStringLiteral("image"),
                  images = QStringLiteral("images");
    for (int i = 0; i < cssFiles.files.size(); ++i)
        if (!inMergedSheet(cssFiles.files[i], cssFiles.kinds[i]))
            place(cssFiles.files[i], cssFiles.kinds[i], 0, css, css);
    for (int i = 0; i < jsFiles.files.size(); ++i)
        place(jsFiles.files[i], jsFiles.kinds[i], 1, js, js);
    for (int i = 0; i < jsBackFiles.files.size(); ++i)
        place(jsBackFiles.files[i], jsBackFiles.kinds[i], 1, js, js);
    for (int i = 0; i < imageFiles.files.size(); ++i)
        place(imageFiles.files[i], imageFiles.kinds[i], 2, image, images);
    copyStyleImagesOnce(S + QStringLiteral("public\\css\\images"), getLangText(QStringLiteral("文件夹不存在:"), 0));
}
