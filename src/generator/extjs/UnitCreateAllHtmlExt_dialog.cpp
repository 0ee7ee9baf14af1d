/*
 * Builds the Ext JS statement that creates one dialog as an Ext.window.Window and assigns it to a
 * page variable. The script of the children and the listeners is collected first; then the
 * window's properties are appended in turn to one config text, which is closed and returned.
 * Stored flags decide which entries appear, and several are written just when they depart from the
 * Ext default.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using sitegen::indentLines;

QString ExtScript::createDialogWindow(const Comp& c)
{
    // Each part brings its own leading space: color "#fff", image "a.png" and panelRepeat
    // "no-repeat" give "background: #fff url(images/a.png) no-repeat".
    QString background;
    const QString color = c.get(QStringLiteral("backgroundColor")), image = c.get(QStringLiteral("image"));
    if (!sitegen::isBlank(color))
        background += QLatin1Char(' ') + color;
    if (!sitegen::isBlank(image))
        background += QStringLiteral(" url(images/") + image + QStringLiteral(") ") + c.get(QStringLiteral("panelRepeat"));
    const QString bodyStyle =
        sitegen::isBlank(background) ? QString() : QStringLiteral("bodyStyle:") + q(QStringLiteral("background:") + background);

    // m_dialog holds this dialog's index while its children are generated. The previous value is
    // restored afterwards, so a caller that is itself inside a dialog keeps its own index.
    const int before = m_dialog;
    m_dialog = c.index;
    const QString items = collectChildItems(c.name + QStringLiteral("_panel"));
    m_dialog = before;
    const QString listeners = createListeners(c);
    const QString v = var(c);

    Cfg f{c};
    // The id goes first without a separator; the entries after it supply their own leading comma.
    f.out = QStringLiteral("\rvar ") + v + QStringLiteral("_obj = new Ext.window.Window({\r\tid: ") + q(c.htmlId);
    if (sitegen::hasHtmlContent(c.name, page))
        f.entry(QStringLiteral("contentEl: ") + q(c.htmlId + QStringLiteral("_content")));
    f.out += numEntry(c, QStringLiteral("width: "), QStringLiteral("width"), c.get(QStringLiteral("width")));
    f.out += numEntry(c, QStringLiteral("height: "), QStringLiteral("height"), c.get(QStringLiteral("height")));
    if (!bodyStyle.isEmpty())
        f.entry(bodyStyle);
    // Icon, maximize and close settings depend on the title bar, so they are ignored when the
    // title is off.
    if (on(c.get(QStringLiteral("title")))) {
        f.entry(QStringLiteral("title: ") + q(c.get(QStringLiteral("text"))));
        const QString bullet = c.get(QStringLiteral("bullet"));
        if (!TFormFunction::stripSpaces(bullet).isEmpty())
            f.entry(QStringLiteral("icon: ") + q(QStringLiteral("images/") + bullet));
        if (on(c.get(QStringLiteral("maxButton"))))
            f.entry(QStringLiteral("maximizable: true"));
        if (!on(c.get(QStringLiteral("closeButton"))))
            f.entry(QStringLiteral("closable: false"));
    } else {
        f.entry(QStringLiteral("header: false"));
    }
    const QString layout = c.get(QStringLiteral("layout")), padding = c.get(QStringLiteral("bodyPadding"));
    if (layout != QLatin1String("absolute") && TFormFunction::isInteger(padding))
        f.entry(QStringLiteral("bodyPadding: ") + padding);
    if (on(c.get(QStringLiteral("extScrollBar"))))
        f.entry(QStringLiteral("autoScroll: true"));
    containerLayoutEntry(f, layout, c.get(QStringLiteral("alignHbox")), c.get(QStringLiteral("pack")));
    // Closing hides the window instead of destroying it, so the same variable can show it again.
    f.entry(QStringLiteral("closeAction: 'hide'"));
    if (on(c.get(QStringLiteral("modal"))))
        f.entry(QStringLiteral("modal: true"));
    if (!on(c.get(QStringLiteral("resize"))))
        f.entry(QStringLiteral("resizable: false"));
    if (!TFormFunction::stripSpaces(items).isEmpty())
        f.entry(QStringLiteral("items: [\r") + indentLines(items, 1) + QStringLiteral("\r\t]"));
    if (!TFormFunction::stripSpaces(listeners).isEmpty())
        f.entry(QStringLiteral("listeners:{\r") + listeners + QStringLiteral("\r}"));
    f.out += on(c.get(QStringLiteral("open"))) ? QStringLiteral("\r}).show();\r") : QStringLiteral("\r});\r");
    return f.out;
}

} // namespace extjs
