/*
 * Answers the main window's questions about components by name and by class, and hands out free
 * names for new ones. Class questions go to the kinds lookup, where an unknown class yields false,
 * zero or an empty string. Name questions go to the window's live components, while creating a
 * component name also consults the page document, because a name can be stored there without a
 * live component. Failing to find a free name raises an error instead of returning a duplicate.
 */
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/toplayers.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QListWidget>
#include <QToolButton>

namespace {
// Highest number tried for a component name, both in the first search and when stepping past names
// stored in the document.
constexpr int kComponentNumberLimit = 999999;
constexpr int kFormNumberLimit = 90000;
} // namespace

// Null means either that nothing has this name or that its owner is not a widget.
QWidget* TFormMain::getComponent(const QString& name) const
{
    return guarded(81, static_cast<QWidget*>(nullptr),
                   [&] { return qobject_cast<QWidget*>(findComponent(name)); });
}

// Unlike getComponent, this also counts components that are not widgets, since they occupy the
// name too. A blank name does not exist.
bool TFormMain::isExist(const QString& name) const
{
    return guarded(221, false, [&] {
        return !TFormFunction::trimmed(name).isEmpty() && findComponent(name) != nullptr;
    });
}

// Deleting null does nothing. Deleting a QObject takes its children with it, and the caller's
// pointer is not cleared, so neither may be used afterwards.
void TFormMain::freeObject(QObject* object)
{
    silently(false, [&] {
        delete object;
        return true;
    });
}

void TFormMain::bringOverlaysToFront()
{
    silently(false, [&] {
        // Absolute blocks go up first, the selection picture over them, each in creation
        // order; only this window's own components.
        for (auto layer : {platform::toplayers::Blocks, platform::toplayers::Selection})
            for (QObject* component : platform::toplayers::members(layer)) {
                if (!ownsComponent(component))
                    continue;
                // TControl is tried first because such a control is a widget as well and would
                // also match the second cast.
                if (auto* control = qobject_cast<platform::TControl*>(component))
                    control->BringToFront();
                else if (auto* widget = qobject_cast<QWidget*>(component))
                    widget->raise();
            }
        return true;
    });
}

bool TFormMain::isSignsComponent(const QString& className) const
{
    return guarded(222, false, [&] { return kinds::isOverlayClass(className); });
}

bool TFormMain::isContainer(const QString& className) const
{
    return guarded(222, false, [&] {
        const kinds::KindInfo* info = kinds::byClass(className);
        return info && info->container;
    });
}

// Accepts subclasses of design components: when the object's own class name is unknown, the chain
// of Qt base classes is searched for a known one.
bool TFormMain::isDesignComponent(const QObject* control) const
{
    if (!control)
        return false;
    if (kinds::byClass(platform::classNameOf(control)))
        return true;
    for (const QMetaObject* m = control->metaObject(); m; m = m->superClass()) {
        const QString name = QString::fromLatin1(m->className());
        // Drops a namespace: "ui::TJTable" becomes "TJTable". Without a colon lastIndexOf gives
        // -1, so the cut starts at 0 and keeps the whole name.
        if (kinds::byClass(QStringView(name).mid(name.lastIndexOf(QLatin1Char(':')) + 1)))
            return true;
    }
    return false;
}

int TFormMain::framesetFrameCount(const QString& className) const
{
    const kinds::KindInfo* info = kinds::byClass(className);
    return info ? info->frames : 0;
}

QString TFormMain::captionToClassName(const QString& caption) const
{
    const kinds::KindInfo* info = kinds::byCaption(caption);
    return info ? QString::fromUtf8(info->className) : QString();
}

QString TFormMain::classNameToCaption(const QString& className) const
{
    return guarded(18, QString(), [&] {
        const kinds::KindInfo* info = kinds::byClass(className);
        return info ? QString::fromUtf8(info->caption) : QString();
    });
}

// An unknown class gives an empty prefix; newComponentName would then build names such as
// "index_1" from the page part alone.
QString TFormMain::classNamePrefix(const QString& className) const
{
    const kinds::KindInfo* info = kinds::byClass(className);
    return info ? QString::fromUtf8(info->prefix) : QString();
}

QString TFormMain::getParentClassName(const QString& name) const
{
    return guarded(86, QString(), [&] {
        // Tested before the split, so form names get their fixed answer without any component
        // lookup.
        if (name.startsWith(QLatin1String("jForm")))
            return QStringLiteral("jFormRoot");
        // Parts carry further "_" fields after their owner's name.
        const QString ownerName = TFormFunction::nthField(name, QLatin1Char('_'), 1) + QLatin1Char('_') +
                                  TFormFunction::nthField(name, QLatin1Char('_'), 2);
        // For a part named "index_div2_head" the component looked up is "index_div2".
        const QObject* component = findComponent(ownerName);
        return component ? platform::classNameOf(component) : QString();
    });
}

// Blank or non-integer text gives -1, which a caller cannot tell from the text "-1".
int TFormMain::strToIntOrMinusOne(const QString& text) const
{
    return guarded(85, -1, [&] {
        if (TFormFunction::stripSpaces(text).isEmpty() || !TFormFunction::isInteger(text))
            return -1;
        // Text can look like an integer and still exceed the range of int, so the conversion has
        // its own check.
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok)
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return value;
    });
}

QString TFormMain::uniqueComponentName(const QString& prefix)
{
    return guarded(202, QString(), [&] {
        // A result of 0 means that no number up to the limit is free; names therefore start at 1.
        const int n = firstFreeNumber(prefix, kFormNumberLimit);
        // Handing out a taken name would make the new form or document unfindable.
        if (n == 0)
            throw platform::EComponentError(QStringLiteral("No free name for %1 up to %2").arg(prefix).arg(kFormNumberLimit));
        return prefix + QString::number(n);
    });
}

QString TFormMain::newComponentName(const QString& className)
{
    return guarded(201, QString(), [&] {
        if (currentTab < 0 || currentTab >= tabPageFiles.size())
            throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(currentTab));
        // The part before the first dot is used: page "index.html" and prefix "div" give the stem
        // "index_div".
        const QString pageBase = TFormFunction::nthField(tabPageFiles[currentTab], QLatin1Char('.'), 1);
        // Every open page counts: names are unique among all the window's components.
        const QString stem = pageBase + QLatin1Char('_') + classNamePrefix(className);
        int n = firstFreeNumber(stem, kComponentNumberLimit);
        // Entries the loader left out hold their names in the document though no
        // component carries them: the page document would refuse them again.
        if (n != 0 && XMLDocumentPage && !XMLDocumentPage->isEmpty()) {
            // Names are gathered from both lists of the document, the element names under
            // "componet" and the texts under "nameList", so a name held in just one of them still
            // counts as taken.
            QSet<QString> stored;
            const platform::XmlNode root = XMLDocumentPage->documentElement();
            const platform::XmlNode componet = root.findChild(QStringLiteral("componet"));
            if (!componet.isNull())
                for (const platform::XmlNode& e : componet.children())
                    stored.insert(e.nodeName());
            const platform::XmlNode names = root.findChild(QStringLiteral("nameList"));
            if (!names.isNull())
                for (const platform::XmlNode& e : names.children())
                    stored.insert(e.text());
            // Both checks are repeated for each candidate, since stepping past a stored name can
            // land on a live one. If 4 is free among components but stored, and 5 is live, the
            // result is 6.
            while (n != 0 && n <= kComponentNumberLimit &&
                   (stored.contains(stem + QString::number(n)) || isExist(stem + QString::number(n))))
                ++n;
            // Running past the limit is turned into 0 so that it meets the same error as a failed
            // first search.
            if (n > kComponentNumberLimit)
                n = 0;
        }
        // Handing out a taken name would make the new component shadow or lose another.
        if (n == 0)
            throw platform::EComponentError(
                QStringLiteral("No free name for %1 up to %2").arg(stem).arg(kComponentNumberLimit));
        return stem + QString::number(n);
    });
}

void TFormMain::clearPalette()
{
    if (ListViewComponent)
        ListViewComponent->clear();
    // The group and custom lists stay: they are read again only when their library changes.
    paletteNormalNames.clear();
    paletteFrameNames.clear();
    // All four buttons are disabled, including those of the two lists that are kept.
    for (QToolButton* button : {SpeedButtonNormal, SpeedButtonFrame, SpeedButtonGroup, SpeedButtonCustom})
        if (button)
            button->setEnabled(false);
}

void TFormMain::PopupMenuComponentPopup()
{
    preparePalettePopup();
}

// Reads the type stored in the page document, not the class of a live component, so it also
// answers for entries that were never built. The first entry with the name wins; no match gives an
// empty string.
QString TFormMain::getComponentType(const QString& name)
{
    return guarded(224, QString(), [&] {
        platform::XmlNode section = pageDocument().documentElement().child(QStringLiteral("componet"));
        for (platform::XmlNode entry : section.children())
            if (entry.child(QStringLiteral("name")).text() == name)
                return entry.child(QStringLiteral("type")).text();
        return QString();
    });
}
