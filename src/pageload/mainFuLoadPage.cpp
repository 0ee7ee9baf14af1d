#include "pageload/mainFuLoadPage.h"
#include "canvas/UnitMarks.h"
#include "components/UnitImages.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitPanelBase.h"
#include "drop/pagedrop.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "pageload/loadblocks.h"
#include "platform/TStringList.h"
#include "platform/canvasextent.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/stdctrls_pictures.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVector>

TFormMainFuLoadPage* FormMainFuLoadPage = nullptr;

namespace pageload {

// One load of one document: the componet section indexed once, by the parent names
// each entry can be built under.
struct Pass {
    struct Entry {
        platform::XmlNode node;
        QString name, type, pareant, parentImage;
    };
    platform::XmlDocument* document = nullptr;
    QWidget* frameForm = nullptr; // null for the main pass
    int linkedPageId = 0;
    QVector<Entry> entries;
    QVector<bool> reached; // by entry: a pass came to it, whether it was built or not
    QHash<QString, QVector<int>> byParent;
    QSet<QString> descending; // parents whose pass is running: a node under itself stops there

    static bool isHotSpot(const QString& type)
    {
        return type == QLatin1String("TJHotRectangle") || type == QLatin1String("TJHotOval");
    }

    void index()
    {
        const platform::XmlNode root = document ? document->documentElement() : platform::XmlNode();
        const platform::XmlNode componet = root.isNull() ? root : root.findChild(QStringLiteral("componet"));
        if (componet.isNull())
            return;
        const auto text = [](const platform::XmlNode& node, const char* element) {
            const platform::XmlNode child = node.findChild(QLatin1String(element));
            return child.isNull() ? QString() : child.text();
        };
        for (const platform::XmlNode& node : componet.children()) {
            Entry e{node, text(node, "name"), text(node, "type"), text(node, "pareant"), QString()};
            const int at = int(entries.size());
            if (isHotSpot(e.type)) {
                if (frameForm)
                    continue; // a linked page shows no hot spots
                e.parentImage = text(node, "ParentImageName");
                byParent[e.parentImage].append(at);
            } else {
                // Built in the pass of the exact parent and of every name the parent
                // starts with followed by "_" (a container's part belongs to the container).
                byParent[e.pareant].append(at);
                for (int cut = int(e.pareant.lastIndexOf(QLatin1Char('_'))); cut > 0;
                     cut = int(e.pareant.lastIndexOf(QLatin1Char('_'), cut - 1)))
                    byParent[e.pareant.left(cut)].append(at);
            }
            entries.append(std::move(e));
        }
        reached.fill(false, entries.size());
        // Each parent's entries in document order, once each.
        for (auto it = byParent.begin(); it != byParent.end(); ++it) {
            std::sort(it->begin(), it->end());
            it->erase(std::unique(it->begin(), it->end()), it->end());
        }
    }
};

// Keeps a value for the length of a scope and puts the old one back, also on failure.
template <class T>
class Restore {
public:
    explicit Restore(T& slot) : m_slot(slot), m_old(slot) {}
    ~Restore() { m_slot = m_old; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_slot;
    T m_old;
};

// A page form made for this load and shown, still holding no control, is hidden while
// its components are built and shown once with all of them, before anything else can
// look at it or paint it. Each component joining a shown form would show itself on its
// own, with the events, layout requests and repaint marks each show costs.
class HiddenWhileBuilt {
public:
    explicit HiddenWhileBuilt(QWidget* form)
    {
        if (!form || !form->isVisible() || form->findChild<QWidget*>())
            return;
        m_form = form;
        form->QWidget::setVisible(false); // the control's own visible flag stays as it is
    }
    ~HiddenWhileBuilt() { show(); }
    HiddenWhileBuilt(const HiddenWhileBuilt&) = delete;
    HiddenWhileBuilt& operator=(const HiddenWhileBuilt&) = delete;

    // The form is still out of view.
    bool hiding() const { return !m_form.isNull(); }

    void show()
    {
        if (QWidget* form = m_form.data())
            form->QWidget::setVisible(true);
        m_form.clear();
    }

private:
    QPointer<QWidget> m_form;
};

namespace {

// The form of the page load in progress that is hidden while it is built, or null.
HiddenWhileBuilt* hiddenBuild = nullptr;

// A tab sheet that its control hides keeps the bounds of the last docking pass it took
// part in, and that pass depends on when the sheet area hears of each of its sizes: a
// shown form tells at once, a hidden one only when shown. Such controls are built into
// the shown form, as they always were.
bool buildsInView(const Block& block)
{
    return qstrcmp(block.className, "TJTabControl") == 0 || qstrcmp(block.className, "TJTurns") == 0 ||
           qstrcmp(block.className, "TJModelPage") == 0;
}

} // namespace

namespace {

// Names the design refuses as component names: empty, or not an identifier.
void requireName(const QString& name)
{
    bool ok = !name.isEmpty() && !name.at(0).isDigit();
    for (const QChar ch : name)
        ok = ok && (ch.isLetterOrNumber() || ch == QLatin1Char('_'));
    if (!ok)
        throw platform::EComponentError(QStringLiteral("'%1' is not a valid component name").arg(name));
}

void logBroken(int number, const QString& name)
{
    const platform::FailureText f = platform::describeCurrentException();
    Program->errorLog(QStringLiteral("error: %1\r\n%2\r\ncomponent '%3' not loaded: %4")
                           .arg(number)
                           .arg(f.typeName, name, f.message));
}

// Builds one component; false (logged, freed with what was built of it) when its
// entry is broken.
bool build(Pass& pass, const Pass::Entry& e, const Block& block)
{
    Context c;
    c.node = e.node;
    c.storedName = e.name;
    c.frameForm = pass.frameForm;
    c.linkedPageId = pass.linkedPageId;
    c.name = pass.frameForm ? pass.frameForm->objectName() + QLatin1Char('_') + e.name : e.name;
    QWidget* widget = nullptr;
    try {
        requireName(e.name);
        QWidget* parent = pass.frameForm ? OpenPage->getSubPanel(pass.frameForm, e.pareant)
                                         : OpenPage->getParentControl(e.pareant);
        if (!parent)
            throw platform::EAccessError(QStringLiteral("no parent '%1'").arg(e.pareant));
        if (hiddenBuild && buildsInView(block))
            hiddenBuild->show();
        widget = block.create(Selection, parent);
        auto* control = static_cast<platform::TControl*>(widget);
        control->setName(c.name);
        if (block.before)
            block.before(c, widget);
        if (block.caption == Caption::clear)
            control->setCaption(QString());
        switch (block.geometry) {
        case Geometry::bounds:
            control->setBounds(c.integer("left"), c.integer("top"), c.integer("width"), c.integer("height"));
            break;
        case Geometry::position:
            control->setBounds(c.integer("left"), c.integer("top"), control->Width(), control->Height());
            break;
        case Geometry::hotSpot: {
            auto* spot = static_cast<THotSpotBase*>(widget);
            spot->ParentImageName = e.parentImage;
            // Offsets from the picture, held to the canvas so that adding them never overflows.
            spot->YLeft = platform::canvasPosition(c.integer("left"));
            spot->XTop = platform::canvasPosition(c.integer("top"));
            QWidget* picture = OpenPage->getParentControl(e.parentImage);
            if (!picture)
                throw platform::EAccessError(QStringLiteral("no picture '%1'").arg(e.parentImage));
            spot->setBounds(picture->x() + spot->YLeft, picture->y() + spot->XTop, c.integer("width"),
                            c.integer("height"));
            break;
        }
        }
        block.read(c, widget);
        if (!pass.frameForm) {
            canvas::setHandlerSet(widget, block.handlers);
            pagedrop::wireDropTargets(widget); // drops into its parts as into a fresh drop's
            if (block.overlay == Overlay::mo)
                canvas::addMo(widget);
        }
        return true;
    } catch (...) {
        logBroken(pass.frameForm ? 491 : 490, c.name);
        delete widget; // its parts and anything built into it go with it
        return false;
    }
}

// Why a pass never came to an entry: up its parents to the first that is missing,
// was not built, or leads back into the chain.
QString whyLeftOut(const Pass& pass, const QHash<QString, int>& byName, int at)
{
    QSet<int> chain{at};
    QString direct; // the entry's own parent, when the cause lies further up
    const auto because = [&](const QString& name, const char* what) {
        return direct.isEmpty() ? QStringLiteral("its parent '%1' %2").arg(name, QLatin1String(what))
                                : QStringLiteral("its parent '%1' lies under '%2', which %3")
                                      .arg(direct, name, QLatin1String(what));
    };
    for (;;) {
        const Pass::Entry& e = pass.entries.at(at);
        const QString& parent = Pass::isHotSpot(e.type) ? e.parentImage : e.pareant;
        // A part's name begins with its container's name and "_".
        int owner = byName.value(parent, -1);
        for (qsizetype cut = parent.lastIndexOf(QLatin1Char('_')); owner < 0 && cut > 0;
             cut = parent.lastIndexOf(QLatin1Char('_'), cut - 1))
            owner = byName.value(parent.left(cut), -1);
        if (owner < 0)
            return because(parent, "does not exist");
        if (chain.contains(owner))
            return QStringLiteral("its parents form a circle through '%1'").arg(pass.entries.at(owner).name);
        if (pass.reached.at(owner))
            return because(pass.entries.at(owner).name,
                           Selection->isExist(pass.entries.at(owner).name) ? "holds no components" : "was not built");
        if (direct.isEmpty())
            direct = pass.entries.at(owner).name;
        chain.insert(owner);
        at = owner;
    }
}

int currentPageId()
{
    if (OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabPageIds.size())
        return 0;
    return OpenPage->tabPageIds.at(OpenPage->currentTab).toInt();
}

} // namespace

void loadLink(const QString& link, QWidget* holder)
{
    if (FormMainFuLoadPage)
        FormMainFuLoadPage->loadFrame(link, holder);
}

} // namespace pageload

using pageload::Pass;
using pageload::Restore;

TFormMainFuLoadPage::TFormMainFuLoadPage(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuLoadPage"));
}

TFormMainFuLoadPage::~TFormMainFuLoadPage() = default;

void TFormMainFuLoadPage::runPass(Pass& pass, const QString& parentName)
{
    const auto found = pass.byParent.constFind(parentName);
    if (found == pass.byParent.constEnd())
        return;
    if (pass.descending.contains(parentName))
        return; // an entry that lies below itself: its pass is already running
    pass.descending.insert(parentName);
    const QVector<int> candidates = *found; // the hash may grow no more, but stay safe
    const QString prefix = pass.frameForm ? pass.frameForm->objectName() + QLatin1Char('_') : QString();
    for (const int at : candidates) {
        const Pass::Entry& e = pass.entries.at(at);
        pass.reached[at] = true;
        const pageload::Block* block = pageload::blockFor(e.type);
        if (!block)
            continue; // a type that names no kind builds nothing, nor below it
        if (!Selection->isExist(prefix + e.name) && !pageload::build(pass, e, *block))
            continue;
        const bool picture = e.type == QLatin1String("TJImages");
        if (Selection->isContainer(e.type) || (picture && !pass.frameForm))
            runPass(pass, e.name);
    }
    pass.descending.remove(parentName);
}

void TFormMainFuLoadPage::loadPageComponents(const QString& parentName)
{
    if (!OpenPage)
        return;
    if (m_pagePass) {
        runPass(*m_pagePass, parentName);
        return;
    }
    Pass pass;
    pass.document = OpenPage->XMLDocumentPage;
    pass.index();
    Restore<Pass*> keep(m_pagePass);
    m_pagePass = &pass;
    const int page = pageload::currentPageId();
    Restore<QList<int>> pages(m_buildingPages);
    if (m_buildingPages.isEmpty() && page > 0)
        m_buildingPages.append(page);
    // Every field read from the document is given its hide-labels text.
    const TCaptionLabelPanel::LabelsFollow labelsFollow;
    runPass(pass, parentName);
    if (m_reportLeftOut && parentName == QLatin1String("jFormRoot"))
        reportLeftOut(pass);
}

void TFormMainFuLoadPage::reportLeftOut(const Pass& pass)
{
    // A linked page's components stand on the canvas under its frame form's name.
    const QString prefix = pass.frameForm ? pass.frameForm->objectName() + QLatin1Char('_') : QString();
    const QString where = pass.frameForm ? QStringLiteral(" of linked page %1").arg(pass.linkedPageId) : QString();
    QHash<QString, int> byName;
    for (int i = int(pass.entries.size()) - 1; i >= 0; --i)
        byName.insert(pass.entries.at(i).name, i); // a repeated name: its first entry
    for (int i = 0; i < pass.entries.size(); ++i) {
        if (pass.reached.at(i) || Selection->isExist(prefix + pass.entries.at(i).name))
            continue;
        Program->errorLog(QStringLiteral("error: 495\r\nEComponentError\r\ncomponent '%1'%2 not reached: %3")
                               .arg(pass.entries.at(i).name, where, pageload::whyLeftOut(pass, byName, i)));
    }
}

void TFormMainFuLoadPage::loadPage(const QString& formName, const QString& mode)
{
    if (!OpenPage)
        return;
    guarded(492, [&] {
        const platform::PictureBatch pictures; // each picture of the page looked up once
        OpenPage->enablePageCommands();
        auto* form = qobject_cast<platform::TForm*>(Selection->getComponent(formName));
        OpenPage->currentPageForm = form;
        canvas::setHandlerSet(form, canvas::HandlerSet::pageForm);
        pageload::HiddenWhileBuilt hidden(form);
        Restore<pageload::HiddenWhileBuilt*> current(pageload::hiddenBuild);
        pageload::hiddenBuild = &hidden;
        if (form && OpenPage->currentTab >= 0 && OpenPage->currentTab < OpenPage->tabPageFiles.size()) {
            // The markers of this page, by this page's name: never another tab's.
            const QString base =
                TFormFunction::nthField(OpenPage->tabPageFiles.at(OpenPage->currentTab), QLatin1Char('.'), 1);
            const platform::XmlNode page = OpenPage->pageDocument().documentElement();
            const auto text = [&](const char* element) {
                const platform::XmlNode child = page.findChild(QLatin1String(element));
                return child.isNull() ? QString() : child.text();
            };
            const auto marker = [&](const QString& name, bool width) -> platform::TControl* {
                if (auto* existing = qobject_cast<platform::TControl*>(Selection->getComponent(name)))
                    return existing;
                platform::TControl* created = width
                    ? static_cast<platform::TControl*>(new TPageWidthSigns(Selection, form))
                    : new TPageHeightSigns(Selection, form);
                try {
                    created->setName(name);
                } catch (...) {
                    delete created;
                    throw;
                }
                created->setCaption(QString());
                return created;
            };
            // A width that is no integer is treated as one below 1: hidden at 1024.
            const QString widthText = text("pageWidth");
            platform::TControl* widthMarker = marker(base + QStringLiteral("PageWidthSigns"), true);
            OpenPage->pageWidthMarker = widthMarker;
            if (TFormFunction::isInteger(widthText) && widthText.toInt() >= 1) {
                widthMarker->setBounds(widthText.toInt(), 0, widthMarker->Width(), widthMarker->Height());
            } else {
                widthMarker->setVisible(false);
                widthMarker->setBounds(1024, 0, widthMarker->Width(), widthMarker->Height());
            }
            const QString heightText = text("pageHeight");
            platform::TControl* heightMarker = marker(base + QStringLiteral("PageHeightSigns"), false);
            OpenPage->pageHeightMarker = heightMarker;
            if (TFormFunction::isInteger(heightText) && heightText.toInt() >= 1) {
                heightMarker->setBounds(0, heightText.toInt(), heightMarker->Width(), heightMarker->Height());
            } else {
                heightMarker->setVisible(false);
                heightMarker->setBounds(0, TProgram::workArea().height(), heightMarker->Width(),
                                        heightMarker->Height());
            }
        }
        {
            Restore<bool> report(m_reportLeftOut);
            m_reportLeftOut = true;
            loadPageComponents(QStringLiteral("jFormRoot"));
        }
        // Touched while still out of view, the components take their sizes once, when
        // the form is shown, instead of each marking itself and its parent for repaint
        // twice; a form that had to be shown during the build is touched as before.
        const bool touchOutOfView = hidden.hiding();
        if (touchOutOfView)
            OpenPage->touchAllComponents();
        hidden.show();
        if (mode == QLatin1String("redo"))
            OpenPage->takeUndoSnapshot(OpenPage->currentTab);
        if (!touchOutOfView)
            OpenPage->touchAllComponents();
    });
}

void TFormMainFuLoadPage::loadFrame(const QString& link, QWidget* holder)
{
    if (!Selection || !holder)
        return;
    // Unreadable links and unknown pages show nothing and are not reported, as ever;
    // cycles and runaway nesting are logged.
    silently(false, [&] {
        const QString formName = holder->objectName() + QStringLiteral("_frameForm");
        if (QWidget* old = Selection->getComponent(formName))
            Selection->freeObject(old);
        const QString trimmed = TFormFunction::trimmed(link);
        if (trimmed.isEmpty() || link.left(4) == QLatin1String("url|"))
            return true;
        const int pageId = TFormFunction::toInteger(link);

        auto* form = new platform::TForm(Selection, holder);
        try {
            form->setName(formName);
        } catch (...) {
            delete form;
            throw;
        }
        form->setColor(0xECC0EF);
        form->setAlign(platform::TAlign::alClient);
        form->show();

        Restore<QList<int>> pages(m_buildingPages);
        if (m_buildingPages.isEmpty() && pageload::currentPageId() > 0)
            m_buildingPages.append(pageload::currentPageId());
        if (m_buildingPages.contains(pageId) || m_buildingPages.size() >= maxFrameDepth) {
            Program->errorLog(QStringLiteral("error: 493\r\nEFrameCycle\r\nframe '%1' not loaded: page %2 %3")
                                   .arg(holder->objectName())
                                   .arg(pageId)
                                   .arg(m_buildingPages.contains(pageId) ? QStringLiteral("is already being shown")
                                                                         : QStringLiteral("is nested too deep")));
            return true;
        }
        platform::XmlDocument* document = OpenProject->getPageDocument(pageId);
        if (!document || document->isEmpty())
            return true;

        Pass pass;
        pass.document = document;
        pass.frameForm = form;
        pass.linkedPageId = pageId;
        pass.index();
        {
            Restore<platform::XmlDocument*> keepDocument(frameDocument);
            Restore<Pass*> keepPass(m_framePass);
            m_buildingPages.append(pageId);
            frameDocument = document;
            m_framePass = &pass;
            runPass(pass, QStringLiteral("jFormRoot"));
            if (m_reportLeftOut)
                reportLeftOut(pass);
        }
        // frameDocument stays the linked page's once the outermost load is done.
        if (!m_framePass)
            frameDocument = document;

        canvas::addPanelMo(holder);
        static const QString edged = QStringLiteral(
            "TJAbsolutediv,TJPanel,TJPopPanel,TJContainer,TJHtmlForm,TJRowContainer,TJColContainer,TJCallout,"
            "TJInputGroup,TJButtonGroup");
        for (const Pass::Entry& e : pass.entries) {
            if (!TSelection::isInCommaList(e.type, edged))
                continue;
            if (auto* panel = qobject_cast<TPanelBase*>(Selection->getComponent(formName + QLatin1Char('_') + e.name)))
                panel->raiseEdgeLines();
        }
        return true;
    });
}

void TFormMainFuLoadPage::loadFrameComponents(const QString& parentName, QWidget* frameForm)
{
    if (!OpenProject || !frameForm)
        return;
    if (m_framePass && m_framePass->frameForm == frameForm) {
        runPass(*m_framePass, parentName);
        return;
    }
    Pass pass;
    pass.document = frameDocument;
    pass.frameForm = frameForm;
    pass.index();
    Restore<Pass*> keep(m_framePass);
    m_framePass = &pass;
    runPass(pass, parentName);
}

QString TFormMainFuLoadPage::getPageFiles(const QString& pageFile)
{
    XMLDocumentPageTemp.loadFromFile(pageFile);
    QStringList names;
    const QString files = (OpenProject ? OpenProject->projectDir : QString()) + QStringLiteral("files");
    const auto add = [&](const QString& name) {
        if (TFormFunction::trimmed(name).isEmpty())
            return; // nothing to copy
        // A name that would leave "files" ("..", a root, a drive) is never copied.
        if (platform::fs::confined(files, name).isEmpty()) {
            if (Program)
                Program->errorLog(QStringLiteral("error: 494\r\nEPathError\r\npage file '%1' names '%2' outside files")
                                       .arg(pageFile, name));
            return;
        }
        if (!names.contains(name))
            names.append(name);
    };
    const auto text = [](const platform::XmlNode& node, const char* element) {
        const platform::XmlNode child = node.isNull() ? node : node.findChild(QLatin1String(element));
        return child.isNull() ? QString() : child.text();
    };
    const platform::XmlNode root = XMLDocumentPageTemp.documentElement();
    if (!text(root, "background").isEmpty())
        add(text(root, "background"));
    for (const QString& item : text(root, "scriptUses").split(QLatin1Char(';')))
        add(item.section(QLatin1Char('|'), 0, 0));
    const platform::XmlNode componet = root.findChild(QStringLiteral("componet"));
    for (const platform::XmlNode& node : componet.isNull() ? QList<platform::XmlNode>() : componet.children()) {
        const QString type = text(node, "type");
        if (type == QLatin1String("TJFlash") && !text(node, "flash").isEmpty())
            add(text(node, "flash"));
        for (const char* element :
             {"bullet", "image", "titleBackground", "hover", "hover1", "hover2", "backgroundLevel1", "backgroundLevel2"})
            if (!text(node, element).isEmpty())
                add(text(node, element));
        if (type == QLatin1String("TJScript") && text(node, "scriptUses") == QLatin1String("true"))
            add(text(node, "scriptText"));
        if (type == QLatin1String("TJTabControl") || type == QLatin1String("TJNavigation")) {
            const platform::XmlNode list = node.findChild(QStringLiteral("list"));
            for (const platform::XmlNode& row : list.isNull() ? QList<platform::XmlNode>() : list.children()) {
                const QString picture = TFormFunction::nthField(row.text(), QLatin1Char('|'), 8);
                if (!picture.isEmpty())
                    add(picture);
            }
        }
        if (type == QLatin1String("TJMenuPop") || type == QLatin1String("TJMenuV")) {
            const platform::XmlNode tree = node.findChild(QStringLiteral("tree"));
            const platform::XmlNode icons = tree.isNull() ? tree : tree.findChild(QStringLiteral("icon"));
            for (const platform::XmlNode& icon : icons.isNull() ? QList<platform::XmlNode>() : icons.children())
                if (!icon.text().isEmpty())
                    add(icon.text());
        }
    }
    return names.join(QLatin1Char('\n')).trimmed();
}
