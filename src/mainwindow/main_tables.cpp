/*
 * Copies what the live tables and data grids hold into the page documents, and changes the row and
 * column counters stored there. Both flushes first collect the controls by class, then find each
 * one's tab through its page form and write to the entry named after the control in that tab's
 * document. Controls outside an open tab, or whose document is empty, are passed over.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitTable.h"
#include "mainwindow/main.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"

namespace {

// The open tab whose page form holds the control, or -1.
int tabOf(const TFormMain& main, const QWidget* control)
{
    // Climbs to the nearest ancestor whose class name is exactly "TForm" and looks its object name
    // up among the open tabs. A form that is no tab gives -1 as well.
    const QWidget* form = control->parentWidget();
    while (form && platform::classNameOf(form) != QLatin1String("TForm"))
        form = form->parentWidget();
    return form ? int(main.tabFormNames.indexOf(form->objectName())) : -1;
}

} // namespace

// The live tables are the truth while a page is open; their grids reach the page
// documents only here, just before a document is written.
void TFormMain::flushTables()
{
    guarded(24, [&] {
        // Collected first and written afterwards, so no document changes during the walk over the
        // components.
        QList<TJTable*> tables;
        forEachComponent([&](QObject* object) {
            if (auto* table = qobject_cast<TJTable*>(object); table && table->linkedPageFlag != QLatin1String("ok"))
                tables.append(table);
        });
        for (TJTable* table : tables) {
            const int tab = tabOf(*this, table);
            platform::XmlDocument* document = tab < 0 ? nullptr : tabDocument(tab);
            if (!document || document->isEmpty())
                continue;
            platform::XmlNode entry =
                document->documentElement().child(QStringLiteral("componet")).child(table->Name());
            table->writeTableXml(entry);
        }
    });
}

void TFormMain::flushDataGrids()
{
    guarded(25, [&] {
        QList<TJDataGrid*> grids;
        forEachComponent([&](QObject* object) {
            if (auto* grid = qobject_cast<TJDataGrid*>(object))
                grids.append(grid);
        });
        for (TJDataGrid* grid : grids) {
            const int tab = tabOf(*this, grid);
            platform::XmlDocument* document = tab < 0 ? nullptr : tabDocument(tab);
            if (!document || document->isEmpty())
                continue;
            grid->writeXml(document->documentElement().child(QStringLiteral("componet")).child(grid->Name()));
        }
    });
}

namespace {

// The delta may be negative: a stored "4" with a delta of -1 becomes "3".
void adjustCount(TFormMain& main, const QString& name, const char* element, int delta)
{
    platform::XmlNode node =
        main.pageDocument().documentElement().child(QStringLiteral("componet")).child(name).child(QLatin1String(element));
    // A counter that is no whole number stays as it was.
    node.setText(QString::number(TFormFunction::toInteger(node.text()) + delta));
}

} // namespace

void TFormMain::adjustRowCount(const QString& name, int delta)
{
    guarded(22, [&] { adjustCount(*this, name, "rowCount", delta); });
}

void TFormMain::adjustColCount(const QString& name, int delta)
{
    guarded(23, [&] { adjustCount(*this, name, "colCount", delta); });
}
