/*
 * Gives the canvas-editing code one way to free marks, move controls, and read and write the page
 * data of hot spots and pictures. Hot-spot offsets and picture lists live twice, in the fields of
 * the known classes and in object properties: the setters write both, and the getters turn to the
 * field first. Moves go through setBounds, so its rule for self-sized pictures holds for them too.
 */
#include "mainwindow/main_canvasedit.h"
#include "canvas/UnitMarks.h"
#include "layout/mainLayout.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main2_nodes.h"
#include "components/UnitImages.h"
#include "platform/stdctrls.h"
#include <QVariant>

namespace canvasedit {

void retire(QObject* control)
{
    if (!control)
        return;
    if (FormMain && FormMain->ownsComponent(control))
        FormMain->removeComponent(control);
    // The object lives on until the event loop deletes it; without a name, a search by object name
    // cannot find it in place of a new mark of the same name.
    control->setObjectName(QString());
    if (auto* w = qobject_cast<QWidget*>(control))
        w->hide();
    control->deleteLater();
}

void retireAll(std::initializer_list<const char*> classNames)
{
    if (!FormMain)
        return;
    const QList<QObject*> marks = canvasmarks::live(classNames);
    for (auto it = marks.crbegin(); it != marks.crend(); ++it)
        if (FormMain->ownsComponent(*it))
            retire(*it);
}

QString classOf(const QObject* o)
{
    return o ? platform::classNameOf(o) : QString();
}

void place(QWidget* w, int left, int top)
{
    setBounds(w, left, top, w->width(), w->height());
}

void setBounds(QWidget* w, int left, int top, int width, int height)
{
    // A picture sized by its picture (anchor, script) keeps that size: the loader
    // rebuilds it so, whatever size the page stores.
    if (const auto* image = qobject_cast<const platform::TImage*>(w); image && image->AutoSize()) {
        width = w->width();
        height = w->height();
    }
    if (auto* c = control(w))
        c->setBounds(left, top, width, height);
    else
        w->setGeometry(left, top, width, height);
}

bool isHotSpot(const QObject* o)
{
    return o && kinds::hasCanvasFlag(platform::classNameOf(o), kinds::canvas::HotSpot);
}

// The loader and the drop fill the hot-spot and picture classes' own fields; other
// objects carry the same data as properties.
QString parentImageName(const QObject* spot)
{
    // An empty field falls through to the property, but a property that exists ends the search
    // even when its text is empty.
    if (const auto* s = qobject_cast<const THotSpotBase*>(spot); s && !s->ParentImageName.isEmpty())
        return s->ParentImageName;
    const QVariant v = spot->property("ParentImageName");
    if (v.isValid())
        return v.toString();
    // Without the property the page document knows the picture.
    if (FormMain && FormMain->XMLDocumentPage && !FormMain->XMLDocumentPage->isEmpty()) {
        // findChild only looks, while entry() creates what is missing; a query must not add nodes
        // to the page.
        const platform::XmlNode componet =
            FormMain->XMLDocumentPage->documentElement().findChild(QStringLiteral("componet"));
        const platform::XmlNode e = componet.isNull() ? componet : componet.findChild(spot->objectName());
        return docread::subText(e, "ParentImageName");
    }
    return QString();
}

// XTop is the vertical offset and YLeft the horizontal one, despite their first letters; both
// count from the picture's corner.
int xTop(const QObject* spot)
{
    if (const auto* s = qobject_cast<const THotSpotBase*>(spot))
        return s->XTop;
    return spot->property("XTop").toInt();
}

int yLeft(const QObject* spot)
{
    if (const auto* s = qobject_cast<const THotSpotBase*>(spot))
        return s->YLeft;
    return spot->property("YLeft").toInt();
}

void setOffsets(QObject* spot, int top, int left)
{
    if (auto* s = qobject_cast<THotSpotBase*>(spot)) {
        s->XTop = top;
        s->YLeft = left;
    }
    spot->setProperty("XTop", top);
    spot->setProperty("YLeft", left);
}

QStringList hots(const QObject* image)
{
    // An empty Hots field does not prove an empty list: the property is read then. That is why
    // setHots must write both, as clearing only the field would bring the old names back.
    if (const auto* picture = qobject_cast<const TJImages*>(image); picture && picture->Hots.Count() > 0)
        return picture->Hots.items();
    return image ? image->property("Hots").toStringList() : QStringList();
}

void setHots(QObject* image, const QStringList& names)
{
    if (auto* picture = qobject_cast<TJImages*>(image))
        picture->Hots = TStringList(names);
    image->setProperty("Hots", names);
}

void carryHotSpots(TFormMain& m, QWidget* image)
{
    for (const QString& name : hots(image)) {
        const QString type = m.getComponentType(name);
        if (type != QLatin1String("TJHotRectangle") && type != QLatin1String("TJHotOval"))
            continue;
        // With the picture at (100, 40), YLeft 20 and XTop 5 put the spot at (120, 45).
        if (QWidget* spot = m.getComponent(name))
            place(spot, yLeft(spot) + image->x(), xTop(spot) + image->y());
    }
}

platform::XmlNode entry(TFormMain& m, const QString& name)
{
    return m.pageDocument().documentElement().child(QStringLiteral("componet")).child(name);
}

void writeElement(TFormMain& m, const QString& name, const char* element, int value)
{
    entry(m, name).child(QLatin1String(element)).setText(QString::number(value));
}

void relayout()
{
    if (FormLayout)
        FormLayout->relayoutPage();
}

void commitPage(TFormMain& m)
{
    // Layout runs before the save, so that whatever it changes belongs to the same undo step.
    relayout();
    m.markModified();
    m.savePage(QStringLiteral("redo"));
}

QList<QWidget*> selectedControls(TFormMain& m)
{
    QList<QWidget*> out;
    for (const QString& name : m.selectedNames) {
        QWidget* c = m.getComponent(name);
        // Throwing here gives a command the whole selection or nothing, never a silently shortened
        // list.
        if (!c)
            throw platform::EAccessError(QStringLiteral("no component '%1'").arg(name));
        out << c;
    }
    return out;
}

} // namespace canvasedit
