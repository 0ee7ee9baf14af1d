/*
 * Turns the kinds of components found on a page into the Ext.require lines its script needs. A
 * fixed table maps kinds to class names, the page's components are walked in order, and each class
 * is written once, at the place where it was first needed.
 */
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/sitegen_page.h"
#include <QHash>
#include <QStringList>

QString TFormCreateAllHtmlExt::createRequires(const sitegen::PageIndex& page)
{
    // Ext classes each kind needs, in the order they are loaded. The status bar writes no
    // object, and its class is no part of the library file the pages load: requiring it could
    // only fail.
    static const QHash<QString, QStringList> classes = {
        {QStringLiteral("TJLabel"), {QStringLiteral("Ext.form.Label")}},
        {QStringLiteral("TJButton"), {QStringLiteral("Ext.button.*")}},
        {QStringLiteral("TJEdit"), {QStringLiteral("Ext.form.field.Text")}},
        {QStringLiteral("TJMemo"), {QStringLiteral("Ext.form.TextArea")}},
        {QStringLiteral("TJRadioButton"), {QStringLiteral("Ext.form.field.Radio")}},
        {QStringLiteral("TJCheckBox"), {QStringLiteral("Ext.form.field.Checkbox")}},
        {QStringLiteral("TJComboBox"), {QStringLiteral("Ext.form.field.ComboBox"), QStringLiteral("Ext.data.SimpleStore")}},
        {QStringLiteral("TJTreeView"), {QStringLiteral("Ext.tree.Panel"), QStringLiteral("Ext.tree.View")}},
        {QStringLiteral("TJExtMenuH"), {QStringLiteral("Ext.menu.*")}},
        {QStringLiteral("TJToolbar"), {QStringLiteral("Ext.Toolbar")}},
        {QStringLiteral("TJImages"), {QStringLiteral("Ext.Img")}},
        {QStringLiteral("TJDataGrid"), {QStringLiteral("Ext.grid.Panel"), QStringLiteral("Ext.selection.CheckboxModel")}},
        {QStringLiteral("TJFlash"), {QStringLiteral("Ext.FlashComponent")}},
        {QStringLiteral("TJTabControl"), {QStringLiteral("Ext.tab.Panel"), QStringLiteral("Ext.tab.Tab")}},
        {QStringLiteral("TJChart"), {QStringLiteral("Ext.data.ArrayStore"), QStringLiteral("Ext.chart.*")}},
        {QStringLiteral("TJDialog"), {QStringLiteral("Ext.window.Window")}},
        {QStringLiteral("TJExtPanel"), {QStringLiteral("Ext.panel.Panel")}},
        {QStringLiteral("TJExtForm"), {QStringLiteral("Ext.form.Panel")}},
        {QStringLiteral("TJViewport"), {QStringLiteral("Ext.container.Viewport")}},
        {QStringLiteral("TJDateTimePicker"), {QStringLiteral("Ext.form.DateField")}},
        {QStringLiteral("TJDatemenu"), {QStringLiteral("Ext.menu.DatePicker")}},
    };
    // A list rather than a set, since it keeps the order of first use, and with it the order given
    // in the table for kinds that need two classes.
    QStringList list;
    // A kind missing from the table yields an empty list and so asks for nothing. The check
    // compares plain text: two edits and a combo box give Ext.form.field.Text,
    // Ext.form.field.ComboBox and Ext.data.SimpleStore once each, while Ext.menu.* and
    // Ext.menu.DatePicker both stay, as the pattern is not expanded.
    for (const sitegen::Comp& c : page.comps)
        for (const QString& cls : classes.value(c.type))
            if (!list.contains(cls))
                list << cls;
    QString out;
    for (const QString& cls : list)
        out += QStringLiteral("Ext.require('") + cls + QStringLiteral("');\r");
    return out;
}
