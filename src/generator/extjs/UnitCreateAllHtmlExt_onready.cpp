/*
 * Writes the script an Ext page runs once it is ready, by walking the page's component list in
 * several passes whose order matters. Stores, charts and menus come first, then the objects built
 * on them, then statements that address those objects, and dialog windows last. Writing the
 * objects fills the reach records, which the later passes read to choose between a script variable
 * and an Ext.getCmp lookup, or to leave a statement out. One writer object serves one call, so the
 * records start empty each time.
 */
#include "generator/extjs/extscript.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using platform::XmlNode;

namespace {
const QString kRootName = QStringLiteral("jFormRoot");
bool isLinkKind(const QString& type)
{
    static const QSet<QString> kinds{"TJLabel", "TJImages", "TJEdit", "TJMemo", "TJDateTimePicker", "TJUpDownEdit", "TJFlash"};
    return kinds.contains(type);
}
} // namespace

// Each child of list/name holds fields parted by |, and fields 1 and 2 become one [label, value]
// pair. Without a list the store is still declared with an empty data array, because comboBox()
// names x_store for each combo box it writes.
QString ExtScript::createComboStore(const Comp& c)
{
    QStringList rows;
    const XmlNode list = c.node.findChild(QStringLiteral("list"));
    const XmlNode names = list.isNull() ? XmlNode() : list.findChild(QStringLiteral("name"));
    if (!names.isNull())
        for (const XmlNode& n : names.children())
            rows << QLatin1Char('[') + q(TFormFunction::nthField(n.text(), QLatin1Char('|'), 1)) + QStringLiteral(", ") +
                        q(TFormFunction::nthField(n.text(), QLatin1Char('|'), 2)) + QLatin1Char(']');
    return QStringLiteral("\rvar ") + var(c) + QStringLiteral("_store = new Ext.data.SimpleStore({\r\tfields : ['label', 'value'],\r\tdata : [") +
           rows.join(QLatin1Char(',')) + QStringLiteral("]\r});\r");
}

QString ExtScript::createGridStore(const Comp& c)
{
    const QString cls = run.frameVersion == QLatin1String("5.0") ? QStringLiteral(" = new Ext.data.Store({")
                                                                  : QStringLiteral(" = new Ext.ux.data.PagingStore({");
    const XmlNode table = c.node.findChild(QStringLiteral("datatable"));
    const QList<XmlNode> rows = table.isNull() ? QList<XmlNode>() : table.children();
    // A grid without rows has no fields.
    QStringList fields;
    // The first row settles the columns and is not written as data: with three cells in it the
    // fields are 'A1', 'A2', 'A3', and the data loop below starts at row 1.
    const int columns = rows.isEmpty() ? 0 : rows.first().childCount();
    for (int i = 1; i <= columns; ++i)
        fields << QStringLiteral("'A") + QString::number(i) + QLatin1Char('\'');
    QString pageSize;
    const QString rowNum = c.get(QStringLiteral("rowNum"));
    const QString stripped = TFormFunction::stripSpaces(rowNum);
    // on() is true for "0", the stored form of a set flag. Blank and zero row counts are sorted
    // out before number(), which would report a blank one as a bad value.
    if (on(c.get(QStringLiteral("paging"))) && !stripped.isEmpty() && stripped != QLatin1String("0")) {
        const QString n = number(c, QStringLiteral("rowNum"), rowNum);
        if (!n.isEmpty())
            pageSize = QStringLiteral("\tpageSize: ") + n + QStringLiteral(",\r");
    }
    QString data;
    for (int r = 1; r < rows.size(); ++r) {
        // The comma leads every row but the first, so the array ends without a trailing one.
        data += r == 1 ? QStringLiteral("[") : QStringLiteral("\t\t,[");
        QStringList cells;
        for (const XmlNode& cell : rows[r].children())
            cells << q(cell.text());
        data += cells.join(QStringLiteral(", ")) + QStringLiteral("]\r");
    }
    return QStringLiteral("\rvar ") + var(c) + QStringLiteral("_store") + cls + QStringLiteral("\r\tfields : [") +
           fields.join(QStringLiteral(", ")) + QStringLiteral("],\r") + pageSize +
           QStringLiteral("\tproxy: {\r\t\ttype: 'memory',\r\t\treader: {\r\t\t\ttype: 'array'\r\t\t}\r\t},\r\tdata: [") + data +
           QStringLiteral("]\r});\r");
}

QString ExtScript::createOnReadyScript()
{
    QString out;
    const QList<Comp>& comps = page.comps;
    // 1: stores, charts and menus, declared before anything names them.
    for (const Comp& c : comps) {
        if (c.type == QLatin1String("TJComboBox"))
            out += createComboStore(c);
        else if (c.type == QLatin1String("TJDataGrid"))
            out += createGridStore(c);
        else if (c.type == QLatin1String("TJChart"))
            out += createExtChart(c);
        else if (c.type == QLatin1String("TJExtMenuH"))
            out += createExtMenus(c);
    }
    // 2 and 3: the objects rendered into their own elements.
    for (const Comp& c : comps)
        if (c.pareant == kRootName)
            out += createComponentConfig(c, QString());
    for (const Comp& c : comps)
        if (c.pareant != kRootName && sitegen::isPanel(c.pareant, page))
            out += createComponentConfig(c, QStringLiteral("HtmlParent"));
    // Statements about components inside a dialog wait for its window (pass 7).
    QHash<int, QString> afterDialog;
    // Sends a statement where its component already exists when the script runs: straight to the
    // output, or into the buffer of the dialog that holds the component. The text is built before
    // this call, so checks made while building it, such as progressValue(), also run for a
    // component that is then left out.
    const auto place = [&](const Comp& c, const QString& statement) {
        const Reach r = reach(c);
        if (r == Reach::Unwritten) {
            log(QStringLiteral("component ") + c.name + QStringLiteral(" is not written, its statement is left out"));
            return;
        }
        if (r == Reach::InDialog) {
            for (auto it = m_inDialog.cbegin(); it != m_inDialog.cend(); ++it)
                if (it->contains(c.index))
                    afterDialog[it.key()] += statement;
            return;
        }
        out += statement;
    };
    // Dialog windows are written last; write them now into a buffer so nested reach is known.
    QList<QPair<int, QString>> windows;
    for (const Comp& c : comps)
        if (c.type == QLatin1String("TJDialog"))
            windows.append({c.index, createDialogWindow(c)});
    // 4: progress of bars inside Ext containers.
    for (const Comp& c : comps)
        if (c.type == QLatin1String("TJProgressBar") && c.pareant != kRootName && !sitegen::isPanel(c.pareant, page))
            place(c, QStringLiteral("\r") + refOf(c) + QStringLiteral(".updateProgress(") + progressValue(c) + QLatin1Char(',') +
                         q(c.get(QStringLiteral("text"))) + QStringLiteral(",true);\r"));
    // 5: menu buttons of bars whose holder is not on the page itself; a top-level toolbar adds its own.
    for (const Comp& c : comps) {
        if (c.type != QLatin1String("TJExtMenuH") || !sitegen::hasParent(c.pareant, page))
            continue;
        // The statement addresses the holder, so the holder's reach decides where it goes, not the
        // bar's. toolbar() has already added the buttons for a top-level toolbar, and writing them
        // here too would add them twice.
        const Comp* holder = page.find(c.pareant);
        if (reach(*holder) == Reach::TopLevel && holder->type == QLatin1String("TJToolbar"))
            continue;
        place(*holder, createMenuButtons(c, refOf(*holder)));
    }
    // 6: click listeners of linked plain components.
    for (const Comp& c : comps)
        if (isLinkKind(c.type) && !c.get(QStringLiteral("link")).isEmpty())
            place(c, QStringLiteral("\r") + refOf(c) + QStringLiteral(".addListener(\"click\", function(){\r  ") +
                         windowOpen(c.get(QStringLiteral("link")), c.get(QStringLiteral("target"))) +
                         QStringLiteral("\r},null,{element:'el'});\r"));
    // 7: dialog windows, each followed by the statements about its components.
    for (const auto& [index, window] : windows)
        out += window + afterDialog.value(index);
    return out;
}

} // namespace extjs

QString TFormCreateAllHtmlExt::createOnReadyScript(TFormCreateAllHtml& run)
{
    return extjs::ExtScript(run).createOnReadyScript();
}
