/*
 * Writes the configuration entries of the simpler component kinds: labels, buttons, inputs,
 * images, trees and toolbars. Each branch receives a Cfg whose text is already begun, appends its
 * entries in a fixed order and ends with close(). An entry brings its own leading comma, so an
 * optional one can be dropped without leaving a stray separator. The nested flag splits the forms:
 * a nested component mostly takes layout entries, a top-level one its own sizes.
 */
#include "faces/openproject.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/extscript.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using platform::XmlNode;
using sitegen::indentLines;

namespace {
// Text made up of blanks counts as empty here, which isEmpty() alone would miss.
bool holds(const QString& s) { return !TFormFunction::stripSpaces(s).isEmpty(); }
} // namespace

void ExtScript::label(Cfg& f)
{
    QString style;
    const QString color = f.get(QStringLiteral("fontColor")), size = f.get(QStringLiteral("fontSize")),
                  font = f.get(QStringLiteral("font"));
    // Only a size that differs from the project's default is written; with no project open, 12
    // stands in for it.
    const QString defaultSize = OpenProject ? OpenProject->defaultFontSize : QStringLiteral("12");
    if (!color.isEmpty())
        style += QStringLiteral("color:") + color + QLatin1Char(';');
    if (holds(size) && size != defaultSize) // an empty size is the default size
        style += QStringLiteral("font-size:") + size + QStringLiteral("px;");
    if (!font.isEmpty())
        style += QStringLiteral("font-family:") + font + QLatin1Char(';');
    // Flags are stored with "0" for set, so on() is true for "0" and false for an empty value.
    // Red, bold text gives the style color:red;font-weight:bold;
    if (on(f.get(QStringLiteral("bold"))))
        style += QStringLiteral("font-weight:bold;");
    if (on(f.get(QStringLiteral("italic"))))
        style += QStringLiteral("font-style:italic;");
    // numEntry() brings its own comma and returns nothing for a bad number, so its result goes to
    // out directly; entry() would leave a lone comma behind.
    if (f.nested && f.layout == QLatin1String("absolute")) {
        f.out += numEntry(f.c, QStringLiteral("x: "), QStringLiteral("left"), f.place.left);
        f.out += numEntry(f.c, QStringLiteral("y: "), QStringLiteral("top"), f.place.top);
    }
    regionEntry(f);
    if (!style.isEmpty())
        f.entry(QStringLiteral("style: ") + q(style));
    f.entry(QStringLiteral("text: ") + q(f.get(QStringLiteral("text"))));
    listenersEntry(f);
    close(f);
}

// Sizes (nested: layout entries), tab index, region and margins, as most sized kinds open.
void ExtScript::sizedHead(Cfg& f)
{
    f.nested ? layoutEntries(f) : sizeEntries(f);
    tabIndexEntry(f);
    regionEntry(f);
    marginEntries(f);
}

void ExtScript::button(Cfg& f)
{
    sizedHead(f);
    f.entry(QStringLiteral("text: ") + q(f.get(QStringLiteral("text"))));
    const QString bullet = f.get(QStringLiteral("bullet"));
    if (holds(bullet))
        f.entry(QStringLiteral("icon: ") + q(QStringLiteral("images/") + bullet));
    listenersEntry(f);
    close(f);
}

void ExtScript::edit(Cfg& f)
{
    sizedHead(f);
    if (on(f.get(QStringLiteral("readOnly"))))
        f.entry(QStringLiteral("readOnly: true"));
    if (f.get(QStringLiteral("extEditType")) == QLatin1String("1"))
        f.entry(QStringLiteral("inputType: 'password'"));
    labelEntries(f);
    const QString text = f.get(QStringLiteral("text"));
    if (holds(text))
        f.entry(QStringLiteral("value: ") + q(text));
    listenersEntry(f);
    close(f);
}

void ExtScript::memo(Cfg& f)
{
    sizedHead(f);
    if (on(f.get(QStringLiteral("readOnly"))))
        f.entry(QStringLiteral("readOnly: true"));
    labelEntries(f);
    const QString text = f.get(QStringLiteral("memo"));
    if (holds(text)) {
        // Stored text a, carriage return, line feed, b becomes a, line feed, b, so one line break
        // does not end up as two escaped characters.
        QString value = text;
        value.remove(QLatin1Char('\t'));
        value.remove(QLatin1Char('\r'));
        // The escape writes each line feed as backslash and n, which is the value the field shows.
        f.entry(QStringLiteral("value: ") + q(value));
    }
    listenersEntry(f);
    close(f);
}

void ExtScript::radio(Cfg& f)
{
    choiceBox(f, true);
}

void ExtScript::checkBox(Cfg& f)
{
    choiceBox(f, false);
}

// Radio buttons and check boxes differ only in the group name a radio button carries.
void ExtScript::choiceBox(Cfg& f, bool grouped)
{
    // Only the nested form takes layout entries; at top level this branch asks for no sizes.
    if (f.nested)
        layoutEntries(f);
    regionEntry(f);
    marginEntries(f);
    // Ext lets one button be chosen among radio buttons of the same name, so groupId has to be
    // equal across a group.
    if (grouped)
        f.entry(QStringLiteral("name: ") + q(f.get(QStringLiteral("groupId"))));
    tabIndexEntry(f);
    labelEntries(f);
    const QString text = f.get(QStringLiteral("text"));
    if (holds(text))
        f.entry(QStringLiteral("boxLabel: ") + q(text));
    if (on(f.get(QStringLiteral("selected"))))
        f.entry(QStringLiteral("checked: true"));
    listenersEntry(f);
    close(f);
}

void ExtScript::comboBox(Cfg& f)
{
    QString value;
    const QString bright = f.get(QStringLiteral("bright"));
    // The stored value is either a position in the list or the text itself. With the items Red|r
    // and Green|g, 1 picks the second item and shows Green; a position past the end, a negative
    // one or a missing list leaves the stored text as the value.
    if (holds(bright)) {
        const int index = run.intOf(f.c, QStringLiteral("bright"));
        const XmlNode list = f.c.node.findChild(QStringLiteral("list"));
        const XmlNode names = list.isNull() ? XmlNode() : list.findChild(QStringLiteral("name"));
        if (index >= 0 && !names.isNull() && names.childCount() > index)
            value = TFormFunction::nthField(names.childAt(index).text(), QLatin1Char('|'), 1);
        else
            value = bright;
    }
    // Both calls ask for no height, unlike sizedHead(), which is why the head is spelled out here.
    f.nested ? layoutEntries(f, true) : sizeEntries(f, false);
    tabIndexEntry(f);
    regionEntry(f);
    marginEntries(f);
    if (!value.isEmpty())
        f.entry(QStringLiteral("value: ") + q(value));
    // The name has to match the variable createComboStore() declares in the first pass of
    // createOnReadyScript().
    f.entry(QStringLiteral("store: ") + var(f.c) + QStringLiteral("_store"));
    f.entry(QStringLiteral("displayField: 'label'"));
    f.entry(QStringLiteral("valueField: 'value'"));
    labelEntries(f);
    listenersEntry(f);
    close(f);
}

void ExtScript::image(Cfg& f)
{
    sizedHead(f);
    const QString file = f.get(QStringLiteral("image"));
    if (holds(file))
        f.entry(QStringLiteral("src: ") + q(QStringLiteral("images/") + file));
    listenersEntry(f);
    close(f);
}

void ExtScript::treeView(Cfg& f)
{
    const QString store = createTreeStore(f.c, f.get(QStringLiteral("checkboxModel")));
    f.nested ? layoutEntries(f) : sizeEntries(f);
    f.entry(QStringLiteral("rootVisible: false"));
    regionEntry(f);
    marginEntries(f);
    if (f.get(QStringLiteral("Border")) == QLatin1String("1"))
        f.entry(QStringLiteral("border:false"));
    f.entry(QStringLiteral("root: {\r") + indentLines(store, 1) + QStringLiteral("\r\t}"));
    listenersEntry(f);
    close(f);
}

void ExtScript::toolbar(Cfg& f)
{
    const QString items = collectChildItems(f.name);
    if (f.nested) {
        layoutEntries(f);
    } else {
        contentEntry(f);
        if (f.layout == QLatin1String("absolute")) {
            f.out += numEntry(f.c, QStringLiteral("x: "), QStringLiteral("left"), f.place.left);
            f.out += numEntry(f.c, QStringLiteral("y: "), QStringLiteral("top"), f.place.top);
        }
        sizeEntries(f);
    }
    regionEntry(f);
    marginEntries(f);
    if (f.get(QStringLiteral("Border")) == QLatin1String("1"))
        f.entry(QStringLiteral("border:false"));
    if (f.get(QStringLiteral("toolbarType")) == QLatin1String("vertical"))
        f.entry(QStringLiteral("vertical: true"));
    itemsEntry(f, items);
    listenersEntry(f);
    close(f);
    // The buttons are added through the x_obj variable, which refOf() uses for top-level
    // components only, and they come after close() has ended the toolbar's own text. Menus of a
    // nested toolbar are attached by pass 5 of createOnReadyScript().
    if (f.nested)
        return;
    for (const Comp* bar : page.childrenOf(f.name))
        if (bar->type == QLatin1String("TJExtMenuH"))
            f.out += createMenuButtons(*bar, var(f.c) + QStringLiteral("_obj"));
}

void ExtScript::separator(Cfg& f)
{
    close(f);
}

} // namespace extjs
