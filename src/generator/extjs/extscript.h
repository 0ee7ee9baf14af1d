#pragma once
#include "generator/sitegen_page.h"
#include <QHash>
#include <QSet>
#include <QString>

class TFormCreateAllHtml;

// The writers of one Ext4.1 page script. One object per page: it reads the run's page
// document and project, remembers which components it has written (so later statements
// address only objects that exist), and keeps nothing between pages.
namespace extjs {

using sitegen::Comp;

// Stored position and size texts of a component, as the layout entries read them.
struct Place {
    QString left, top, width, height, region, rWidth, rHeight;
};

// How a later statement reaches a component the script has written.
enum class Reach { Unwritten, TopLevel, Nested, InDialog };

class ExtScript {
public:
    explicit ExtScript(TFormCreateAllHtml& run);

    QString createOnReadyScript();

    // ---- component configuration ----
    QString createComponentConfig(const Comp& c, const QString& owner);
    QString collectChildItems(const QString& match);
    QString createLinkListener(const Comp& c);

    // ---- parent layout, layout entries, margins ----
    QString getParentLayout(const QString& pareant);
    QString getParentSpacing(const QString& pareant);
    QString createLayoutConfig(const QString& heightMode, const QString& parentLayout, const Place& p, const Comp& who);
    QString createBoxMargins(const QString& name, const QString& pareant, const QString& layout, const QString& spacing);

    // ---- listeners and tree stores ----
    QString createListeners(const Comp& c);
    QString createTreeStore(const Comp& c, const QString& checkboxModel);

    // ---- on-ready sections ----
    QString createComboStore(const Comp& c);
    QString createGridStore(const Comp& c);
    QString createExtChart(const Comp& c);
    QString createExtMenus(const Comp& c);
    QString createMenuButtons(const Comp& c, const QString& addTo);
    QString createDialogWindow(const Comp& c);

    // ---- checked values ----
    // The htmlId as a script variable; one that cannot be ends the run naming the component.
    QString var(const Comp& c);
    // The stored text when it is a number (blanks around it kept), else empty and logged.
    QString number(const Comp& c, const QString& element, const QString& text);
    // ",\r\t" + key + value when the value is a number, else nothing (logged).
    QString numEntry(const Comp& c, const QString& key, const QString& element, const QString& text);
    // Progress "30%" or "30" as a fraction ("0.3"); a bad number ends the run.
    QString progressValue(const Comp& c);

    Reach reach(const Comp& c) const;
    QString refOf(const Comp& c); // "x_obj" or "Ext.getCmp('x')"

    TFormCreateAllHtml& run;
    const sitegen::PageIndex& page;

    struct Cfg;
    using Branch = void (ExtScript::*)(Cfg&);
    struct KindRow {
        const char* type;
        const char* extClass; // top-level form, nullptr: none
        const char* xtype;    // nested form
        Branch branch;
    };
    // The kind's row; nullptr for a kind the configuration writes nothing for.
    static const KindRow* kindRow(const QString& type);

private:
    static const KindRow kKinds[];

    // common entries
    void open(Cfg& f, const KindRow& row);
    void close(Cfg& f, bool finalLineEnd = true);
    void layoutEntries(Cfg& f, bool noHeight = false);
    void marginEntries(Cfg& f);
    void regionEntry(Cfg& f);
    void tabIndexEntry(Cfg& f);
    void labelEntries(Cfg& f);
    void listenersEntry(Cfg& f);
    void plainListenersEntry(Cfg& f);
    void contentEntry(Cfg& f);
    void itemsEntry(Cfg& f, const QString& items);
    void sizeEntries(Cfg& f, bool height = true);
    void sizedHead(Cfg& f);
    void containerLayoutEntry(Cfg& f, const QString& layout, const QString& align, const QString& pack);

    // kind branches
    void label(Cfg& f);
    void button(Cfg& f);
    void edit(Cfg& f);
    void memo(Cfg& f);
    void radio(Cfg& f);
    void checkBox(Cfg& f);
    void choiceBox(Cfg& f, bool grouped);
    void comboBox(Cfg& f);
    void image(Cfg& f);
    void treeView(Cfg& f);
    void toolbar(Cfg& f);
    void separator(Cfg& f);
    void dataGrid(Cfg& f);
    void flash(Cfg& f);
    void htmlEditor(Cfg& f);
    void progressBar(Cfg& f);
    void slider(Cfg& f);
    void upDown(Cfg& f);
    void datePicker(Cfg& f);
    void dateMenu(Cfg& f);
    void chart(Cfg& f);
    void fieldSet(Cfg& f);
    void extPanel(Cfg& f);
    void viewport(Cfg& f);
    void tabPanel(Cfg& f);
    QString panelBodyStyle(const Comp& c);

    // Appends the items at `level` under `parentId`, each line after the first `indent` tabs
    // in; whether there was any.
    bool createTreeNodes(QString& out, const Comp& c, const QString& parentId, int level, int indent,
                         const QString& checkboxModel, QSet<QString>& path, QSet<QString>& expanded);
    // The sub-menu of the items at `level` under `parentId`, inside menu `m`.
    QString createMenuItems(const Comp& bar, const QString& parentId, int level, const QString& m, QSet<QString>& path,
                            QSet<QString>& expanded);
    QString menuVar(const Comp& bar, const QString& itemId);
    QString windowOpen(const QString& link, const QString& target);
    QString tabOf(const Comp& owner, const QString& pareant, int field);
    QString clickListener(const Comp& c);
    void log(const QString& text) const;

    QSet<QString> m_active;               // containers being written (owner cycles)
    QHash<int, Reach> m_reach;            // component index -> how it was written
    QHash<int, QList<int>> m_inDialog;    // dialog index -> components written in its window
    int m_dialog = -1;                    // the dialog whose window is being written
};

} // namespace extjs

namespace extjs {

// One component being written: its common values, the form chosen and the text so far.
struct ExtScript::Cfg {
    const Comp& c;
    bool nested = false;
    QString name{}, htmlId{}, pareant{}, tabindex{}, layout{}, spacing{}, listeners{};
    Place place{};
    QString out{};
    QString get(const QString& element) const { return c.get(element); }
    void entry(const QString& text) { out += QStringLiteral(",\r\t") + text; }
};

// Texts of the page written between single quotes, escaped for a script element.
inline QString q(const QString& text) { return sitegen::jsSingle(text); }
inline bool on(const QString& flag) { return flag == QLatin1String("0"); }

} // namespace extjs
