/*
 * Loads XML data from the program folder into the form's documents and lists, then serves style
 * lookups, the palette view and new pages from them. Most lookups start at the element named after
 * projectFrame, so the framework must be set before the lists and styles are used. The component
 * list has to be loaded before the palette lists, which are cut from it by position; the palette
 * view then shows one list at a time, and names and icons are matched by index alone. The
 * component styles can be read on another thread beforehand, and the later load takes over that
 * result.
 */
#include "libraries/UnitGroup.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QToolButton>
#include <future>
#include <utility>

// The data files that say what the designer offers per framework: component styles,
// the palette with the component defaults, and the screen-size presets; the palette
// view's four modes; the page defaults of a new page.

using platform::XmlNode;

namespace {

// Data files are only read here: lookups must not add elements to them.
XmlNode childOf(const XmlNode& node, const QString& name)
{
    // A null node gives a null node back, so lookups can be chained: when the framework's element
    // is missing, every further step stays null and childrenOf ends the chain with an empty list.
    return node.isNull() ? XmlNode() : node.findChild(name);
}

QList<XmlNode> childrenOf(const XmlNode& node)
{
    return node.isNull() ? QList<XmlNode>() : node.children();
}

// The `name` of every child of the element named after the framework.
QStringList libraryNames(platform::XmlDocument& doc, const QString& frame)
{
    // One string is added per child, whatever the child is called, so an index in the result is
    // also the index of the child in the file.
    QStringList names;
    for (const XmlNode& entry : childrenOf(childOf(doc.documentElement(), frame)))
        names.append(platform::childTextOf(entry, QStringLiteral("name")));
    return names;
}

// The name is checked before the path is built, so a frame with path parts in it throws and never
// reaches the file system. appPath is joined without a separator and must already end in one, here
// and in the other paths below.
QString componentsFile(const TFormMain& m)
{
    // The framework comes from the project file: it names a folder here.
    if (!platform::fs::isBareName(m.projectFrame))
        throw platform::EPathError(QStringLiteral("framework '%1' is no folder name").arg(m.projectFrame));
    return m.appPath + QStringLiteral("componentstyle\\") + m.projectFrame + QStringLiteral("\\components.xml");
}

} // namespace

// ---- start-up data ----

void TFormMain::loadScreenSizes()
{
    screenSizes.clear();
    platform::XmlDocument sizes;
    sizes.loadFromFile(appPath + QStringLiteral("ConfSize.xml"));
    for (const XmlNode& item : childrenOf(sizes.documentElement())) {
        if (item.nodeName() != QLatin1String("item"))
            continue;
        const QString name = platform::childTextOf(item, QStringLiteral("name"));
        // Each value becomes its own entry behind the item's name: an item named A with the values
        // 1 and 2 gives "A,1" and "A,2". Only the value is trimmed.
        for (const XmlNode& value : childrenOf(childOf(item, QStringLiteral("values"))))
            screenSizes.append(name + QLatin1Char(',') + TFormFunction::trimmed(value.text()));
    }
}

namespace {

// Used by both the early read and the load, so that the two paths compare equal unless appPath
// changed in between.
QString componentStylesFile(const TFormMain& m)
{
    return m.appPath + QStringLiteral("componentstyle\\componentstyle.xml");
}

} // namespace

// A read under way or finished, with the path it was started for. The future comes from
// std::async, so dropping the last reference to it waits until the read has ended.
struct ComponentStylesRead {
    QString file;
    std::future<std::unique_ptr<platform::XmlDocument>> document;
};

// Needs appPath to be set, and does nothing while an earlier read has not been taken by
// loadComponentStyles.
void TFormMain::readComponentStylesAhead()
{
    if (appPath.isEmpty() || componentStylesAhead)
        return;
    componentStylesAhead = std::make_shared<ComponentStylesRead>();
    componentStylesAhead->file = componentStylesFile(*this);
    // The thread gets its own copy of the path and fills a document of its own, so it shares
    // nothing with the form. An exception from the load is kept in the future and comes out at
    // get().
    componentStylesAhead->document = std::async(std::launch::async, [file = componentStylesAhead->file] {
        auto document = std::make_unique<platform::XmlDocument>();
        document->loadFromFile(file);
        return document;
    });
}

void TFormMain::loadComponentStyles()
{
    const QString file = componentStylesFile(*this);
    // The member is emptied first, so a read-ahead result is used at most once; a later call reads
    // the file afresh.
    if (const std::shared_ptr<ComponentStylesRead> ahead = std::exchange(componentStylesAhead, nullptr)) {
        // A failed read is done again here, to fail as it always has.
        std::unique_ptr<platform::XmlDocument> document;
        try {
            // Waits here when the thread is still reading.
            document = ahead->document.get();
        } catch (...) {
        }
        // A document read for another path is dropped, and the file of the present appPath is
        // loaded below.
        if (document && ahead->file == file) {
            XMLDocumentstyle.swap(*document);
            return;
        }
    }
    XMLDocumentstyle.loadFromFile(file);
}

// ---- style lookups ----

QString TFormMain::getStyleValue(const QString& className, const QString& styleName, const QString& key) const
{
    return silently(QString(), [&] {
        // An empty style name stands for the default style, which is looked up under the text
        // getLangText returns for it.
        const QString name = styleName.isEmpty() ? getLangText(QStringLiteral("默认"), 10123) : styleName;
        const XmlNode classNode = childOf(childOf(XMLDocumentstyle.documentElement(), projectFrame), className);
        // The first style with the name decides, even when it lacks the key; no match gives an
        // empty string.
        for (const XmlNode& style : childrenOf(classNode))
            if (style.nodeName() == QLatin1String("style") && platform::childTextOf(style, QStringLiteral("name")) == name)
                return platform::childTextOf(style, key);
        return QString();
    });
}

QString TFormMain::getFontSize(const QString& value, const QString& className, const QString& styleName) const
{
    return silently(QString(), [&] {
        // An integer is returned unchanged. Anything else is not used further, and the size comes
        // from the style's layout.
        if (TFormFunction::isInteger(value))
            return value;
        // The layout is a list such as "Color:red;FontSize:14". Lower case makes the key match
        // however it is written; the second field, "fontsize:14", then yields "14". Fields count
        // from 1.
        const QString layout = getStyleValue(className, styleName, QStringLiteral("layout")).toLower();
        const int count = TFormFunction::fieldCount(layout, QLatin1Char(';'));
        for (int i = 1; i <= count; ++i) {
            const QString entry = TFormFunction::nthField(layout, QLatin1Char(';'), i);
            if (TFormFunction::nthField(entry, QLatin1Char(':'), 1) != QLatin1String("fontsize"))
                continue;
            const QString size = TFormFunction::nthField(entry, QLatin1Char(':'), 2);
            // The first fontsize entry ends the search: "fontsize:large" gives an empty string
            // even if a valid entry follows.
            return TFormFunction::isInteger(size) ? size : QString();
        }
        return QString();
    });
}

// ---- palette ----

void TFormMain::loadComponentProperties()
{
    XMLDocumentProperty.loadFromFile(componentsFile(*this));
}

// Splits the component list by position: the last 13 entries are frames, all before them normal
// components. With 40 entries, 0 to 26 are normal and 27 to 39 frames. Whoever adds a component to
// the file must keep the frames last.
void TFormMain::loadPaletteLists()
{
    guarded(217, [&] {
        for (QToolButton* button : {SpeedButtonNormal, SpeedButtonFrame, SpeedButtonGroup, SpeedButtonCustom})
            if (button)
                button->setEnabled(true);
        paletteNormalNames.clear();
        paletteFrameNames.clear();
        paletteGroupTypes.clear();
        paletteCustomNames.clear();

        const QList<XmlNode> classes = childrenOf(XMLDocumentProperty.documentElement());
        const int c = static_cast<int>(classes.size());
        // For 13 entries or fewer the bound is negative and the loop does not run, so it can stand
        // before the size check.
        for (int i = 0; i <= c - 14; ++i)
            paletteNormalNames.append(platform::childTextOf(classes[i], QStringLiteral("name")));
        // Without this the loops below would start at a negative index. The throw also skips the
        // group and custom lists, which stay empty, and the change of mode.
        if (c < 13)
            throw platform::EListError(QStringLiteral("the component list has %1 entries, fewer than the 13 frames").arg(c));
        for (int i = c - 13; i < c; ++i)
            paletteFrameNames.append(platform::childTextOf(classes[i], QStringLiteral("name")));
        // The frame pictures follow the frame entries.
        ImageListFrame.clear();
        for (int i = c - 13; i < c; ++i) {
            const QString file = appPath + QStringLiteral("images\\comico\\") + classes[i].nodeName() + QStringLiteral(".bmp");
            // A missing picture adds an empty icon, to keep the icons in step with the names.
            ImageListFrame.append(platform::fs::fileExists(file) ? QIcon(platform::fs::native(file)) : QIcon());
        }

        XMLDocumentGroup.loadFromFile(appPath + QStringLiteral("componentgroup\\componentgroup.xml"));
        paletteGroupTypes = libraryNames(XMLDocumentGroup, projectFrame);
        XMLDocumentCustom.loadFromFile(appPath + QStringLiteral("componentcustom\\componentcustom.xml"));
        paletteCustomNames = libraryNames(XMLDocumentCustom, projectFrame);

        // Comes after all lists are filled, as it copies the captions into the view; it also loads
        // the normal icons.
        setPaletteMode(QStringLiteral("normal"));
        if (SpeedButtonNormal)
            SpeedButtonNormal->setChecked(true);
    });
}

// Icons are set by row, so the view must be showing the normal entries when this runs.
// setPaletteMode calls it at each change to that mode, which reads the pictures from disk again.
void TFormMain::loadPaletteIcons()
{
    ImageListNormal.clear();
    const QList<XmlNode> classes = childrenOf(XMLDocumentProperty.documentElement());
    const int c = static_cast<int>(classes.size());
    for (int i = 0; i <= c - 14; ++i) {
        const QString file = appPath + QStringLiteral("images\\comico\\") + classes[i].nodeName() + QStringLiteral(".bmp");
        // A missing icon costs only its own picture; its place stays so that the
        // pictures after it still match their entries.
        QIcon icon;
        guarded(218, [&] {
            if (!platform::fs::fileExists(file))
                throw platform::EFileError(QStringLiteral("palette icon '%1' is missing").arg(file));
            icon = QIcon(platform::fs::native(file));
        });
        // Stands outside the guarded block, so an entry whose picture failed still gets its empty
        // icon.
        ImageListNormal.append(icon);
    }
    if (!ListViewComponent)
        return;
    // value() returns an empty icon for a row beyond the list, where indexing would be out of
    // range.
    for (int i = 0; i < ListViewComponent->count(); ++i)
        ListViewComponent->item(i)->setIcon(ImageListNormal.value(i));
}

// An unknown mode, or a missing view, returns before anything changes, so paletteMode keeps naming
// the list on display. Group and custom entries get no icons.
void TFormMain::setPaletteMode(const QString& mode)
{
    guarded(55, [&] {
        const QStringList* captions = nullptr;
        if (mode == QLatin1String("normal"))
            captions = &paletteNormalNames;
        else if (mode == QLatin1String("frame"))
            captions = &paletteFrameNames;
        else if (mode == QLatin1String("group"))
            captions = &paletteGroupTypes;
        else if (mode == QLatin1String("custom"))
            captions = &paletteCustomNames;
        else
            return;
        if (!ListViewComponent)
            return;
        paletteMode = mode;
        ListViewComponent->clear();
        // The custom mode was a report view; one column of captions shows the same.
        ListViewComponent->setViewMode(QListView::ListMode);
        ListViewComponent->addItems(*captions);
        if (mode == QLatin1String("normal")) {
            loadPaletteIcons();
        } else if (mode == QLatin1String("frame")) {
            for (int i = 0; i < ListViewComponent->count(); ++i)
                ListViewComponent->item(i)->setIcon(ImageListFrame.value(i));
        }
    });
}

void TFormMain::openGroupWin(const QString& mode)
{
    if (!FormGroup || !SpeedButtonGroup || !ListViewComponent || !SpeedButtonGroup->isChecked()
        || ListViewComponent->currentRow() < 0)
        return;
    const int index = ListViewComponent->currentRow();
    // The gallery is not filled again for the row it already shows, unless the mode is "change".
    // isHidden() asks about the form itself, so it counts as open even while a parent is hidden.
    if (!FormGroup->isHidden() && index == groupWinIndex && mode != QLatin1String("change"))
        return;
    LabelPropert->setText(getLangText(QStringLiteral("组合"), 10813));
    SpeedButtonShowLabel->setText(FormGroup->collapsed == QLatin1String("0") ? getLangText(QStringLiteral("全部收起"), 10814)
                                                                              : getLangText(QStringLiteral("全部展开"), 10815));
    SpeedButtonShowLabel->show();
    // Docked to fill the property area, once.
    if (FormGroup->parentWidget() != PanelProperty)
        FormGroup->setParent(PanelProperty);
    if (PanelProperty->layout()->indexOf(FormGroup) < 0)
        PanelProperty->layout()->addWidget(FormGroup);
    // Needed after docking too, since setParent hides the widget it moves.
    FormGroup->show();
    if (FormProperty)
        FormProperty->hide();
    FormGroup->fillGallery(index);
    // Recorded only after the filling, so an exception there leaves the row open to another try.
    groupWinIndex = index;
}

// ---- new page ----

void TFormMain::applyPageDefaults()
{
    XmlNode project = XMLDocument.documentElement();
    XmlNode page = pageDocument().documentElement();
    const std::pair<const char*, const char*> pairs[] = {{"defaultTerminal", "terminal"},
                                                         {"defaultSizeType", "sizeType"},
                                                         {"defaultPageWidth", "pageWidth"},
                                                         {"defaultPageHeight", "pageHeight"},
                                                         {"crossScreen", "crossScreen"}};
    // Must come before the width and height are read below, which are then the project's defaults.
    for (const auto& [from, to] : pairs)
        page.child(QLatin1String(to)).setText(project.child(QLatin1String(from)).text());

    const QString file = pageFilePath(currentTab);
    // The part before the first dot names the page's markers: "page1.xml" leads to
    // "page1PageHeightSigns".
    const QString base = TFormFunction::nthField(tabPageFiles[currentTab], QLatin1Char('.'), 1);
    const QString heightText = page.child(QStringLiteral("pageHeight")).text();
    const int width = TFormFunction::toInteger(page.child(QStringLiteral("pageWidth")).text());
    int heightTop;
    QWidget* heightMarker = getComponent(base + QStringLiteral("PageHeightSigns"));
    if (!TFormFunction::trimmed(heightText).isEmpty()) {
        heightTop = TFormFunction::toInteger(heightText);
        if (heightMarker)
            heightMarker->setVisible(true);
    } else {
        // A blank height takes the work area's height for the marker and the viewport, while
        // pageHeight in the document stays blank.
        heightTop = workArea().height();
        if (heightMarker)
            heightMarker->setVisible(false);
    }
    if (heightMarker)
        heightMarker->move(heightMarker->x(), heightTop);
    if (QWidget* widthMarker = getComponent(base + QStringLiteral("PageWidthSigns")))
        widthMarker->move(width, widthMarker->y());

    // Only the first TJViewport entry gets the page's size; the loop ends there.
    for (XmlNode entry : childrenOf(page.child(QStringLiteral("componet")))) {
        if (platform::childTextOf(entry, QStringLiteral("type")) != QLatin1String("TJViewport"))
            continue;
        entry.child(QStringLiteral("width")).setText(QString::number(width));
        entry.child(QStringLiteral("height")).setText(QString::number(heightTop));
        break;
    }
    // Saved last, so the file holds both the copied defaults and the viewport's size.
    pageDocument().saveToFile(file);
}
