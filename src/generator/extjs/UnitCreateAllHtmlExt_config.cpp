/*
 * Turns a stored component into the Ext JS text that creates it, driven by a table that gives each
 * type its class, its xtype and the method that writes its entries. createComponentConfig gathers
 * the stored values in a Cfg, starts the text with open and passes it to the row's method, which
 * adds the entries. Container methods call collectChildItems, which calls createComponentConfig
 * again for their children, so the text grows by recursion down the ownership tree. That recursion
 * shares m_active, which stops cycles, while m_reach and m_inDialog record where a component was
 * first written.
 */
#include "generator/extjs/extscript.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QRegularExpression>
#include <cstring>

namespace extjs {

using platform::XmlNode;
using sitegen::indentLines;

// Kind -> top-level Ext class, nested xtype and branch. Kinds not listed write nothing.
const ExtScript::KindRow ExtScript::kKinds[] = {
    {"TJLabel", "Ext.form.Label({", "xtype: 'label'", &ExtScript::label},
    {"TJButton", "Ext.button.Button({", "xtype: 'button'", &ExtScript::button},
    {"TJEdit", "Ext.form.field.Text({", "xtype: 'textfield'", &ExtScript::edit},
    {"TJMemo", "Ext.form.TextArea({", "xtype: 'textarea'", &ExtScript::memo},
    {"TJRadioButton", "Ext.form.field.Radio({", "xtype: 'radiofield'", &ExtScript::radio},
    {"TJCheckBox", "Ext.form.field.Checkbox({", "xtype: 'checkboxfield'", &ExtScript::checkBox},
    {"TJComboBox", "Ext.form.field.ComboBox({", "xtype: 'combobox'", &ExtScript::comboBox},
    {"TJImages", "Ext.Img({", "xtype: 'image'", &ExtScript::image},
    {"TJTreeView", "Ext.tree.Panel({", "xtype: 'treepanel'", &ExtScript::treeView},
    {"TJToolbar", "Ext.Toolbar({", "xtype: 'toolbar'", &ExtScript::toolbar},
    {"TJSeparator", nullptr, "xtype: 'tbseparator'", &ExtScript::separator},
    {"TJDataGrid", "Ext.grid.Panel({", "xtype: 'gridpanel'", &ExtScript::dataGrid},
    {"TJFlash", "Ext.FlashComponent({", "xtype: 'flash'", &ExtScript::flash},
    {"TJHtmlEditor", "Ext.form.HtmlEditor({", "xtype: 'htmleditor'", &ExtScript::htmlEditor},
    {"TJProgressBar", "Ext.ProgressBar({", "xtype: 'progressbar'", &ExtScript::progressBar},
    {"TJSlider", "Ext.slider.Single({", "xtype: 'slider'", &ExtScript::slider},
    {"TJUpDownEdit", "Ext.form.NumberField({", "xtype: 'numberfield'", &ExtScript::upDown},
    {"TJDateTimePicker", "Ext.form.DateField({", "xtype: 'datefield'", &ExtScript::datePicker},
    {"TJDatemenu", "Ext.menu.DatePicker({", "xtype: 'datemenu'", &ExtScript::dateMenu},
    {"TJChart", nullptr, nullptr, &ExtScript::chart},
    {"TJGroupBox", "Ext.form.FieldSet({", "xtype: 'fieldset'", &ExtScript::fieldSet},
    {"TJExtPanel", "Ext.panel.Panel({", "xtype: 'panel'", &ExtScript::extPanel},
    {"TJExtForm", "Ext.form.Panel({", "xtype: 'form'", &ExtScript::extPanel},
    {"TJViewport", nullptr, nullptr, &ExtScript::viewport},
    {"TJTabControl", "Ext.tab.Panel({", "xtype: 'tabpanel'", &ExtScript::tabPanel},
};

// The hash is built from kKinds on the first call and holds the addresses of the static rows, so a
// returned pointer stays valid. A type that is not in the table gives a null pointer, which
// callers must test before they use the row.
const ExtScript::KindRow* ExtScript::kindRow(const QString& type)
{
    static const QHash<QString, const KindRow*> rows = [] {
        QHash<QString, const KindRow*> h;
        for (const KindRow& r : kKinds)
            h.insert(QString::fromLatin1(r.type), &r);
        return h;
    }();
    return rows.value(type);
}

} // namespace extjs

// Climbs the pareant chain from c, one container per round. For example, a TJEdit whose pareant is
// "box_panel", where box is a TJGroupBox with pareant "jFormRoot", gets box as its owner in the
// first round and gives true. A link that leads to no collecting container ends the climb with
// false.
bool TFormCreateAllHtmlExt::isScriptItem(const sitegen::Comp& c, const sitegen::PageIndex& page)
{
    // An item of a container the script writes: the container's part that collects items,
    // and a container that is itself written (on the page, in an HTML panel, or an item).
    const sitegen::Comp* x = &c;
    // The stored names could form a loop, so the climb is bounded: after 64 levels without a
    // decision the answer is false.
    for (int depth = 0; depth < 64; ++depth) {
        // A viewport is refused as an item because its branch writes a complete "var" statement,
        // which cannot stand inside an items array.
        if (!extjs::ExtScript::kindRow(x->type) || x->type == QLatin1String("TJViewport"))
            return false;
        // The container whose collecting part the pareant names: itself, "<name>_panel" or "<name>_sheet<n>".
        static const QRegularExpression sheet(QStringLiteral("^(.+)_sheet([1-9][0-9]*)$"));
        // "box_panel" loses its last six characters and gives "box"; "tabs_sheet2" gives "tabs"
        // and 2. The name form must also fit the type: viewports and toolbars collect under their
        // own name, group boxes, panels, forms and dialogs under "_panel", tab controls under
        // "_sheet<n>". These forms must stay in step with the names passed to collectChildItems.
        const sitegen::Comp* owner = nullptr;
        if (const sitegen::Comp* o = page.find(x->pareant);
            o && (o->type == QLatin1String("TJViewport") || o->type == QLatin1String("TJToolbar")))
            owner = o;
        else if (const sitegen::Comp* o = x->pareant.endsWith(QLatin1String("_panel")) ? page.find(x->pareant.chopped(6)) : nullptr;
                 o && (o->type == QLatin1String("TJGroupBox") || o->type == QLatin1String("TJExtPanel") ||
                       o->type == QLatin1String("TJExtForm") || o->type == QLatin1String("TJDialog")))
            owner = o;
        else if (const QRegularExpressionMatch m = sheet.match(x->pareant); m.hasMatch())
            if (const sitegen::Comp* o = page.find(m.captured(1)); o && o->type == QLatin1String("TJTabControl")) {
                const platform::XmlNode list = o->node.findChild(QStringLiteral("list"));
                // tabPanel writes one sheet per child of "list", so an item on sheet 4 of a
                // control with three tabs is not collected and has no owner here.
                if (!list.isNull() && m.captured(2).toInt() <= list.childCount())
                    owner = o;
            }
        if (!owner)
            return false;
        const QString& t = owner->type;
        // Dialogs have no row in kKinds, so they must be accepted before the row test below. Both
        // types end the climb without a look at their own pareant.
        if (t == QLatin1String("TJDialog") || t == QLatin1String("TJViewport"))
            return true;
        if (owner->pareant == QLatin1String("jFormRoot") || sitegen::isPanel(owner->pareant, page))
            return extjs::ExtScript::kindRow(t) != nullptr;
        // The owner is itself inside another container, so it has to pass the same test before c
        // can count as written.
        x = owner;
    }
    return false;
}

namespace extjs {

// Returns the finished text, or an empty string for a type without a row and for a component that
// has no form at its place. An owner of "HtmlParent" forces the top-level form, a variable with
// renderTo, even when the pareant is not "jFormRoot".
QString ExtScript::createComponentConfig(const Comp& c, const QString& owner)
{
    const KindRow* row = kindRow(c.type);
    if (!row)
        return QString();
    Cfg f{c};
    f.name = c.name;
    f.htmlId = c.htmlId;
    f.pareant = c.pareant;
    f.tabindex = c.get(QStringLiteral("tabindex"));
    f.place = {c.get(QStringLiteral("left")),   c.get(QStringLiteral("top")),    c.get(QStringLiteral("width")),
               c.get(QStringLiteral("height")), c.get(QStringLiteral("region")), c.get(QStringLiteral("rWidth")),
               c.get(QStringLiteral("rHeight"))};
    // Layout and spacing are those of the parent, since they decide how this component is placed.
    // A container's own layout is read later by its branch.
    f.layout = getParentLayout(f.pareant);
    f.spacing = getParentSpacing(f.pareant);
    f.nested = f.pareant != QLatin1String("jFormRoot") && owner != QLatin1String("HtmlParent");
    f.listeners = createListeners(c);
    const QString link = createLinkListener(c);
    // Both texts become members of one listeners object, so the comma is written only when there
    // is something on each side of it.
    if (!sitegen::isBlank(link))
        f.listeners = sitegen::isBlank(f.listeners) ? link : f.listeners + QStringLiteral(",\r") + link;
    // A top-level statement needs a class after "new". A TJSeparator outside a container therefore
    // writes nothing, while the viewport may pass because its branch writes the whole statement.
    if (!f.nested && !row->extClass && c.type != QLatin1String("TJViewport"))
        return QString();
    // The order matters: the branch appends to the head that open has put in f.out, and most
    // entries are joined on without a look at what stands before them.
    open(f, *row);
    (this->*row->branch)(f);
    // Ext's accordion lays out panels only: anything else would stop the page's script.
    static const QSet<QString> panels{"TJExtPanel", "TJExtForm", "TJDataGrid", "TJTreeView", "TJTabControl"};
    // Wraps the finished text as the single item of a panel with a "fit" layout. The panel needs a
    // title for its accordion bar, so a component with blank text shows its HTML id there. Text
    // that is empty stays empty and gets no wrapper.
    if (f.nested && f.layout == QLatin1String("accordion") && !f.out.isEmpty() && !panels.contains(c.type)) {
        const QString text = c.get(QStringLiteral("text"));
        f.out = QStringLiteral("{\r\txtype: 'panel',\r\ttitle: ") + q(TFormFunction::stripSpaces(text).isEmpty() ? c.htmlId : text) +
                QStringLiteral(",\r\tlayout: 'fit',\r\titems: [\r") + indentLines(f.out, 2) + QStringLiteral("\r\t]\r}");
    }
    // Only the first non-empty result counts, so generating a component again neither changes its
    // recorded place nor adds its index to the dialog's list twice. A negative m_dialog means that
    // no dialog is being written.
    if (!f.out.isEmpty() && !m_reach.contains(c.index)) {
        m_reach.insert(c.index, f.nested ? (m_dialog >= 0 ? Reach::InDialog : Reach::Nested) : Reach::TopLevel);
        if (f.nested && m_dialog >= 0)
            m_inDialog[m_dialog].append(c.index);
    }
    return f.out;
}

// Leaves the object open and without a trailing comma, because each later entry brings its own
// separator. The class strings in kKinds end in "({", so the top-level text needs the "});" that
// close adds.
void ExtScript::open(Cfg& f, const KindRow& row)
{
    if (!row.xtype && !row.extClass)
        return; // the branch writes its own text
    if (f.nested)
        f.out = QStringLiteral("{\r\t") + QString::fromUtf8(row.xtype) + QStringLiteral(",\r\tid: ") + q(f.htmlId);
    else
        f.out = QStringLiteral("\rvar ") + var(f.c) + QStringLiteral("_obj = new ") + QString::fromUtf8(row.extClass) +
                QStringLiteral("\r\trenderTo: ") + q(f.htmlId);
}

// Nested text ends in a bare brace, since collectChildItems puts the commas between items.
// finalLineEnd affects only the top-level form.
void ExtScript::close(Cfg& f, bool finalLineEnd)
{
    if (f.nested)
        f.out += QStringLiteral("\r}");
    else
        f.out += finalLineEnd ? QStringLiteral("\r});\r") : QStringLiteral("\r});");
}

void ExtScript::layoutEntries(Cfg& f, bool noHeight)
{
    f.out += createLayoutConfig(noHeight ? QStringLiteral("noHeight") : QString(), f.layout, f.place, f.c);
}

void ExtScript::marginEntries(Cfg& f)
{
    f.out += createBoxMargins(f.name, f.pareant, f.layout, f.spacing);
}

// Only a border layout in the parent gives a region a meaning, so under other layouts the stored
// value is left out.
void ExtScript::regionEntry(Cfg& f)
{
    if (f.layout == QLatin1String("border"))
        f.entry(QStringLiteral("region: ") + q(f.place.region));
}

void ExtScript::tabIndexEntry(Cfg& f)
{
    if (!f.tabindex.isEmpty())
        f.out += numEntry(f.c, QStringLiteral("tabIndex: "), QStringLiteral("tabindex"), f.tabindex);
}

// The width goes into the script as a bare number, so a labelsWidth that is not an integer is
// replaced by 40. It is not written at all when the labels are hidden.
void ExtScript::labelEntries(Cfg& f)
{
    QString width = f.get(QStringLiteral("labelsWidth"));
    if (!TFormFunction::isInteger(width))
        width = QStringLiteral("40");
    if (on(f.get(QStringLiteral("hideLabels")))) {
        f.entry(QStringLiteral("hideLabel: true"));
    } else {
        f.entry(QStringLiteral("fieldLabel: ") + q(f.get(QStringLiteral("labels"))));
        f.entry(QStringLiteral("labelWidth: ") + width);
    }
}

void ExtScript::listenersEntry(Cfg& f)
{
    if (!TFormFunction::stripSpaces(f.listeners).isEmpty())
        f.entry(QStringLiteral("listeners:{\r") + indentLines(f.listeners, 2) + QStringLiteral("\r\t}"));
}

// Differs from listenersEntry only in that the handlers keep their own indentation. Both leave the
// entry out when there are no handlers.
void ExtScript::plainListenersEntry(Cfg& f)
{
    if (!TFormFunction::stripSpaces(f.listeners).isEmpty())
        f.entry(QStringLiteral("listeners:{\r") + f.listeners + QStringLiteral("\r}"));
}

// contentEl names an element of the page that Ext moves into the component, so it is written only
// when the page has HTML content for this name.
void ExtScript::contentEntry(Cfg& f)
{
    if (sitegen::hasHtmlContent(f.name, page))
        f.entry(QStringLiteral("contentEl: ") + q(f.htmlId + QStringLiteral("_content")));
}

void ExtScript::itemsEntry(Cfg& f, const QString& items)
{
    if (!TFormFunction::stripSpaces(items).isEmpty())
        f.entry(QStringLiteral("items: [\r") + indentLines(items, 1) + QStringLiteral("\r\t]"));
}

void ExtScript::sizeEntries(Cfg& f, bool height)
{
    f.out += numEntry(f.c, QStringLiteral("width: "), QStringLiteral("width"), f.place.width);
    if (height)
        f.out += numEntry(f.c, QStringLiteral("height: "), QStringLiteral("height"), f.place.height);
}

// The box layouts need an object that carries align and pack; other layouts are written as a plain
// name and ignore both arguments.
void ExtScript::containerLayoutEntry(Cfg& f, const QString& layout, const QString& align, const QString& pack)
{
    if (layout == QLatin1String("hbox") || layout == QLatin1String("vbox"))
        f.entry(QStringLiteral("layout: {type:'") + layout + QStringLiteral("', align:") + q(align) + QStringLiteral(", pack:") +
                q(pack) + QLatin1Char('}'));
    else
        f.entry(QStringLiteral("layout: ") + q(layout));
}

// Joins the texts of the children of match, which is a container's name or a part such as
// "box_panel". m_active holds the parts and children on the current path of the recursion; a name
// met again there is logged and not followed, which keeps the recursion finite.
QString ExtScript::collectChildItems(const QString& match)
{
    if (m_active.contains(match)) {
        log(QStringLiteral("owner cycle at ") + match);
        return QString();
    }
    m_active.insert(match);
    QString items;
    for (const Comp* child : page.childrenOf(match)) {
        if (m_active.contains(child->name)) {
            log(QStringLiteral("owner cycle at ") + child->name);
            continue;
        }
        m_active.insert(child->name);
        const QString text = indentLines(createComponentConfig(*child, QString()), 1);
        // The name is active only while its own subtree is written. Left in the set, it would make
        // a later generation of the same component look like a cycle.
        m_active.remove(child->name);
        // The comma goes in front of a child only once some text exists, and a child without text
        // must not leave its comma behind. Children giving "", A and B thus produce A, a comma and
        // B.
        if (TFormFunction::stripSpaces(items).isEmpty())
            items = TFormCreateAllHtml::emptyIfOnlyCommas(text);
        else
            items += TFormCreateAllHtml::emptyIfOnlyCommas(QStringLiteral(",\r") + text);
    }
    m_active.remove(match);
    return items;
}

QString ExtScript::clickListener(const Comp& c)
{
    return QStringLiteral("\"click\":function(){\r  ") +
           windowOpen(c.get(QStringLiteral("link")), c.get(QStringLiteral("target"))) + QStringLiteral("\r}");
}

// Returns members for a listeners object, or an empty string when the component opens nothing. The
// Ext event depends on the type: click, change, itemclick or select.
QString ExtScript::createLinkListener(const Comp& c)
{
    const QString link = c.get(QStringLiteral("link"));
    if (c.type == QLatin1String("TJButton")) {
        QString out = link.isEmpty() ? QString() : clickListener(c);
        const QString action = c.get(QStringLiteral("action"));
        // The action holds a verb and a component name, so "open|win1" calls show() on the object
        // of win1. A usable action replaces the handler made from the link, because one object can
        // hold only one "click" member. An unusable one leaves the link handler in place.
        if (!action.isEmpty()) {
            const QString verb = TFormFunction::nthField(action, QLatin1Char('|'), 1);
            const sitegen::Comp* target = page.find(TFormFunction::nthField(action, QLatin1Char('|'), 2));
            if ((verb == QLatin1String("open") || verb == QLatin1String("close"))) {
                // Only dialogs and top-level objects have an "_obj" variable to call.
                const bool declared = target && (target->type == QLatin1String("TJDialog") ||
                                                 ((target->pareant == QLatin1String("jFormRoot") || sitegen::isPanel(target->pareant, page)) &&
                                                  kindRow(target->type) && kindRow(target->type)->extClass));
                // A viewport fails this test too: its row has no class, and its branch declares
                // the variable without the "_obj" suffix.
                if (!declared)
                    log(QStringLiteral("action of ") + c.name + QStringLiteral(" names no window or top-level object"));
                else
                    out = QStringLiteral("\"click\":function(){\r  ") + var(*target) + QStringLiteral("_obj.") +
                          (verb == QLatin1String("open") ? QStringLiteral("show();") : QStringLiteral("close();")) +
                          QStringLiteral("\r}");
            }
        }
        return out;
    }
    if (c.type == QLatin1String("TJCheckBox") || c.type == QLatin1String("TJRadioButton")) {
        if (link.isEmpty())
            return QString();
        return QStringLiteral("\"change\":function(){\r  ") +
               windowOpen(link, c.get(QStringLiteral("target"))) + QStringLiteral("\r}");
    }
    // A missing parent or list gives an empty list, and the helper below gives an empty string
    // past the end, so lists of different lengths can be read by one index.
    const auto entries = [](const XmlNode& parent, const QString& name) {
        const XmlNode n = parent.isNull() ? XmlNode() : parent.findChild(name);
        return n.isNull() ? QList<XmlNode>() : n.children();
    };
    const auto at = [](const QList<XmlNode>& l, int i) { return i < l.size() ? l[i].text() : QString(); };
    if (c.type == QLatin1String("TJTreeView")) {
        const XmlNode tree = c.node.findChild(QStringLiteral("tree"));
        const QList<XmlNode> ids = entries(tree, QStringLiteral("treeId"));
        if (ids.isEmpty())
            return QString();
        const QList<XmlNode> links = entries(tree, QStringLiteral("treeLinkId"));
        const QList<XmlNode> targets = entries(tree, QStringLiteral("treeTargetId"));
        // Items past the end of a shorter list open "#" in the same window: the user is told.
        for (const auto& [element, list] : {std::pair{"tree/treeLinkId", &links}, std::pair{"tree/treeTargetId", &targets}})
            if (list->size() < ids.size())
                run.noteBadValue(c, QLatin1String(element), QString::number(list->size()),
                                 getLangText(QStringLiteral("项，少于 treeId 的 "), 0) + QString::number(ids.size()) +
                                     getLangText(QStringLiteral(" 项"), 0));
        QString out = QStringLiteral("\"itemclick\":function(view,record,item,index,e){\r  var id=record.get('id');\r");
        // Ids, links and targets belong together by position. The handler gets one test per id,
        // compared with the id of the clicked record.
        for (int i = 0; i < ids.size(); ++i)
            out += QStringLiteral("  if (id==") + q(ids[i].text()) + QStringLiteral(") {") + windowOpen(at(links, i), at(targets, i)) +
                   QStringLiteral("}\r");
        return out + QLatin1Char('}');
    }
    if (c.type == QLatin1String("TJComboBox")) {
        const XmlNode list = c.node.findChild(QStringLiteral("list"));
        const QList<XmlNode> names = entries(list, QStringLiteral("name"));
        if (names.isEmpty())
            return QString();
        const QList<XmlNode> links = entries(list, QStringLiteral("linkId"));
        const QList<XmlNode> targets = entries(list, QStringLiteral("targetId"));
        QString out = QStringLiteral("\"select\":function(combo, record, index){\r  var s =this.getRawValue();\r");
        // The handler compares the text shown in the box, so the first field of the name must be
        // what the user sees. Unlike tree items, entries without a link are skipped: "Red|r"
        // without a link and "Blue|b" with one leave a single test, for Blue.
        for (int i = 0; i < names.size(); ++i)
            if (!at(links, i).isEmpty())
                out += QStringLiteral("  if (s==") + q(TFormFunction::nthField(names[i].text(), QLatin1Char('|'), 1)) +
                       QStringLiteral(") {") + windowOpen(at(links, i), at(targets, i)) + QStringLiteral("}\r");
        return out + QLatin1Char('}');
    }
    return QString();
}

} // namespace extjs
