#include "generator/bootstrap/UnitCreate2_render.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "mainwindow/kinds.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using F = TFormFunction;

namespace {
const QString kNoSlipsNoMenus = QStringLiteral("TJSideSlip, TJMenuPop");

bool isContainerClass(const QString& kind)
{
    const kinds::KindInfo* info = kinds::byClass(kind);
    return info && info->container;
}

// Removes a name from the writer's path when its markup is done.
struct PathGuard {
    QSet<QString>& set;
    QString name;
    ~PathGuard() { set.remove(name); }
};
} // namespace

namespace bs2 {

QStringList entries(const platform::XmlNode& list)
{
    QStringList out;
    if (list.isNull())
        return out;
    for (const platform::XmlNode& n : list.children())
        out << n.text();
    return out;
}

void cleanClasses(QString& t)
{
    t.remove(QStringLiteral(" class=\" \""));
    t.remove(QStringLiteral(" class=\"\""));
    t.replace(QStringLiteral(" class=\" "), QStringLiteral(" class=\""));
}

} // namespace bs2

const Create2Renderer::Dispatch Create2Renderer::kDispatch[] = {
    {"TJTabControl", 'M', &Create2Renderer::createMuiTabControlHtml},
    {"TJTabControl", 'B', &Create2Renderer::createBootstrapTabControlHtml},
    {"TJNavigation", 'M', &Create2Renderer::createMuiNavigationHtml},
    {"TJNavigation", 'B', &Create2Renderer::createBootstrapNavigationHtml},
    {"TJImages", '*', &Create2Renderer::createImageMap},
    {"TJList", '*', &Create2Renderer::createListHtml},
    {"TJLinkAarrow", '*', &Create2Renderer::createLinkAarrowHtml},
    {"TJTextLi", '*', &Create2Renderer::createTextLiHtml},
    {"TJExtPanel", '*', &Create2Renderer::createExtPanelHtml},
    {"TJInfobox", '*', &Create2Renderer::createInfoboxHtml},
    {"TJMedia", '*', &Create2Renderer::createMediaHtml},
    {"TJDialog", '*', &Create2Renderer::createDialogHtml},
    {"TJWrapper", '*', &Create2Renderer::createWrapperHtml},
    {"TJListTable", '*', &Create2Renderer::createListTableHtml},
    {"TJTable", '*', &Create2Renderer::createTableHtml}, // createDataTableHtml for "datetable" styles
    {"TJComboBox", '*', &Create2Renderer::createComboBoxHtml},
    {"TJListBox", '*', &Create2Renderer::createListBoxHtml},
    {"TJPathNavigation", '*', &Create2Renderer::createPathNavigationHtml},
    {"TJPaging", '*', &Create2Renderer::createPagingHtml},
    {"TJAccordion", 'M', &Create2Renderer::createMuiAccordionHtml},
    {"TJAccordion", 'B', &Create2Renderer::createBootstrapAccordionHtml},
    {"TJTurns", 'M', &Create2Renderer::createMuiTurnsHtml},
    {"TJTurns", 'B', &Create2Renderer::createBootstrapTurnsHtml},
};

Create2Renderer::Create2Renderer(TFormCreate2Run& run) : r(run)
{
    m_bootstrap = r.frame == QLatin1String("Bootstrap");
    m_mui = r.frame == QLatin1String("Mobile_Html5_MUI");
}

QString Create2Renderer::styleField(const Comp& c, const QString& field) const
{
    return r.getStyleField(c.type, c.style, field);
}

QString Create2Renderer::link(const QString& value) const
{
    return r.resolveLink(value, QStringLiteral("herf"));
}

QString Create2Renderer::target(const QString& value) const
{
    return r.resolveTarget(value);
}

int Create2Renderer::intOf(const Comp& c, const QString& element) const
{
    return r.intOf(c, element);
}

int Create2Renderer::intText(const Comp& c, const QString& element, const QString& text) const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || !F::isInteger(text.trimmed()))
        r.badValue(c, element, text);
    return v;
}

QString Create2Renderer::getPropertyStyleField(const QString& kind, const QString& group, const QString& item,
                                               const QString& field) const
{
    const platform::XmlNode root = r.propertyStyle.documentElement();
    if (root.isNull())
        return {};
    const platform::XmlNode g = root.findChild(r.frame).isNull() ? platform::XmlNode()
                                                                  : root.findChild(r.frame).findChild(kind);
    const platform::XmlNode items = g.isNull() ? platform::XmlNode() : g.findChild(group);
    if (items.isNull())
        return {};
    for (const platform::XmlNode& i : items.children())
        if (childTextOf(i, QStringLiteral("name")) == item)
            return childTextOf(i, field);
    return {};
}

QString Create2Renderer::partChildren(const QString& part)
{
    QString out;
    for (const Comp* child : r.page.childrenOf(part))
        out += createComponentHtml(*child, kNoSlipsNoMenus, QString());
    return out;
}

QString Create2Renderer::createComponentHtml(const Comp& c, const QString& mode, const QString& list)
{
    const QString kind = c.type;
    if (mode != QLatin1String("all")) {
        if (TFormCreate2::nameInList(kind, mode))
            return {};
    } else if (!TFormCreate2::nameInList(kind, list)) {
        return {};
    }
    if (m_bootstrap && kind == QLatin1String("TJPopPanel") && !r.writingPopPanel)
        return {};
    // A component met again on its own path (a pareant cycle, a pop panel that holds its
    // opener) would recurse for ever: it is written once.
    if (m_active.contains(c.name))
        return {};
    m_active.insert(c.name);
    PathGuard guard{m_active, c.name};

    const QString htmlId = c.htmlId;
    const QString style = c.style;
    const bs2::Fields get(c);
    r.showComponent(htmlId);

    // 4. template
    QString t;
    if (m_mui && kind == QLatin1String("TJTabControl"))
        t = getPropertyStyleField(kind, QStringLiteral("TabType"), get("tabType"), QStringLiteral("html"));
    else
        t = styleField(c, QStringLiteral("html"));
    if (m_mui && (kind == QLatin1String("TJButton") || kind == QLatin1String("TJIconfont"))) {
        const QString action = get("action");
        const QString opened = F::nthField(action, QLatin1Char('|'), 2);
        if (F::nthField(action, QLatin1Char('|'), 1) == QLatin1String("open") && !opened.isEmpty() &&
            r.typeOfHtmlId(opened) == QLatin1String("TJMenuPop")) {
            t = styleField(c, QStringLiteral("ahtml"));
            t.replace(QStringLiteral("$popMenu$"), QLatin1Char('#') + opened);
        }
    }
    if (m_bootstrap && kind == QLatin1String("TJInfobox"))
        t = styleField(c, get("toolbarType") != QLatin1String("horizontal") ? QStringLiteral("html2") : QStringLiteral("html"));

    // 5. names, escapes, picture
    const QString htmlName = get("htmlName");
    t.replace(QStringLiteral("$htmlName$"), escAttr(htmlName.isEmpty() ? htmlId : htmlName));
    const QString image = get("image");
    t.replace(QStringLiteral("$id$"), htmlId);
    t.replace(QStringLiteral("$#9$"), QStringLiteral("\t"));
    t.replace(QStringLiteral("$#13$"), QStringLiteral("\r"));
    t.replace(QStringLiteral("$imageurl$"), QStringLiteral("images/") + escAttr(image));

    // 6. rich text
    if (kind == QLatin1String("TJMutiText")) {
        QString memo = F::escapeTags(get("memo"));
        memo.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        memo.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        t.replace(QStringLiteral("$memocontent$"), memo);
    }
    // 7.
    const QString additional = get("additionalStyle");
    t.replace(QStringLiteral("$additionalStyle$"), additional.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + escAttr(additional));
    // 8. hint
    {
        const QString hint = get("hint"), title = get("hintTitle");
        QString value;
        if (!hint.trimmed().isEmpty() || !title.trimmed().isEmpty()) {
            const QString dir = get("hintDirection");
            const QString place = QStringLiteral(" data-placement=\"") +
                                  (dir == QLatin1String("left") || dir == QLatin1String("right") || dir == QLatin1String("bottom")
                                       ? dir
                                       : QStringLiteral("top")) +
                                  QLatin1Char('"');
            if (get("hintType") == QLatin1String("click"))
                value = QStringLiteral(" data-toggle=\"popover\"") + place +
                        (title.isEmpty() ? QString() : QStringLiteral(" title=\"") + escHtml(title) + QLatin1Char('"')) +
                        QStringLiteral(" data-content=\"") + escHtml(hint) + QLatin1Char('"');
            else
                value = QStringLiteral(" data-toggle=\"tooltip\"") + place + QStringLiteral(" title=\"") + escHtml(title) + QLatin1Char('"');
        }
        t.replace(QStringLiteral("$hint$"), value);
    }
    // 9.
    const bs2::Alignment align = bs2::alignmentOf(m_bootstrap, get("alignment"));
    t.replace(QStringLiteral("$alignment$"), align.alignment);
    t.replace(QStringLiteral("$alignmentClass$"), align.alignmentClass);
    // 10.
    if (m_bootstrap) {
        t.replace(QStringLiteral("$hidden$"), get("hidden") == QLatin1String("True") ? QStringLiteral(" hidden") : QString());
        t.replace(QStringLiteral("$disabled$"), get("disabled") == QLatin1String("True") ? QStringLiteral(" disabled") : QString());
    } else {
        t.replace(QStringLiteral("$hidden$"), escAttr(get("hidden")));
        t.replace(QStringLiteral("$disabled$"), escAttr(get("disabled")));
    }
    // 11. - 13.
    t.replace(QStringLiteral("$iconBadge$"), kind == QLatin1String("TJIconfont")
                                                 ? bs2::tagLabelHtml(F::escapeTags(get("text")), get("backcolorType"), htmlId)
                                                 : QString());
    t.replace(QStringLiteral("$htmlText$"), kind == QLatin1String("TJHtmlEditor") ? get("mutiText") : QString());
    {
        const QString la = get("lableAlign");
        QString v;
        if (m_bootstrap) {
            static const char* const rows[][2] = {{"center", " text-center"}, {"right", " text-right"},
                                                  {"justify", " text-justify"}, {"nowrap", " text-nowrap"}};
            for (const auto& row : rows)
                if (la == QLatin1String(row[0]))
                    v = QString::fromLatin1(row[1]);
        } else {
            v = escAttr(la);
        }
        t.replace(QStringLiteral("$lableAlign$"), v);
    }
    // 14. kind classes
    if (kind == QLatin1String("TJSlider"))
        t.replace(QStringLiteral("$sliderType$"), get("sliderType") == QLatin1String("horizontal") ? QStringLiteral("horizontal")
                                                                                                   : QStringLiteral("vertical"));
    if (kind == QLatin1String("TJButtonGroup"))
        t.replace(QStringLiteral("$toolbarType$"), get("toolbarType") == QLatin1String("vertical") ? QStringLiteral(" btn-group-vertical")
                                                                                                   : QString());
    if (kind == QLatin1String("TJPanel") || kind == QLatin1String("TJLabel")) {
        // The tag name comes from a fixed choice; anything else would open arbitrary markup.
        QString tag = get("htmlTag");
        if (tag.isEmpty() || !platform::XmlNode::isValidName(tag))
            tag = QStringLiteral("div");
        t.replace(QStringLiteral("$htmlTag$"), tag);
    }
    t.replace(QStringLiteral("$containerType$"), get("containerType") == QLatin1String("default") ? QStringLiteral("container")
                                                                                                  : QStringLiteral("container-fluid"));
    if (m_bootstrap && kind == QLatin1String("TJProgressBar"))
        t.replace(QStringLiteral("$progress$"), escAttr(F::nthField(get("progress"), QLatin1Char('%'), 1)));
    t.replace(QStringLiteral("$mainIframe$"), m_bootstrap && kind == QLatin1String("TJIframe") && r.tabsMode &&
                                                      c.name == r.contentFrameName
                                                  ? QStringLiteral(" class=\"main_iframe\" data-id=\"001\"")
                                                  : QString());
    // 15. grid
    t.replace(QStringLiteral("$gridWidth$"), escAttr(bs2::gridClasses([&](const QString& e) { return c.get(e); })));
    // 16.
    if (m_bootstrap && kind == QLatin1String("TJImages"))
        t.replace(QStringLiteral("$circle$"), get("circle") == QLatin1String("True") ? QStringLiteral(" img-circle") : QString());
    // 17. colours, sizes, icons
    t.replace(QStringLiteral("$buttoncolor$"),
              escAttr(bs2::colourClass(m_bootstrap, kind, get("buttonColor"), styleField(c, QStringLiteral("buttonColorSign")))));
    t.replace(QStringLiteral("$buttonHeight$"),
              escAttr(bs2::sizeClass(m_bootstrap, kind, get("buttonHeight"), styleField(c, QStringLiteral("buttonHeightSign")))));
    t.replace(QStringLiteral("$dateFormat$"), escAttr(get("dateFormat")));
    {
        const QString bullet = get("bullet");
        const QString icon = r.createIconHtml(bullet, QString(), QString(), QString());
        t.replace(QStringLiteral("$bullet$"), icon);
        if (kind == QLatin1String("TJButton")) {
            const QString pos = get("tabIconPosition");
            if (pos == QLatin1String("left")) {
                t.replace(QStringLiteral("$lbullet$"), icon);
                t.replace(QStringLiteral("$rbullet$"), QString());
            } else if (pos == QLatin1String("right")) {
                t.replace(QStringLiteral("$lbullet$"), QString());
                t.replace(QStringLiteral("$rbullet$"), icon);
            }
        }
        t.replace(QStringLiteral("$bulletClass$"), escAttr(r.iconClassOf(bullet)));
    }
    // 18. value controls
    if (kind == QLatin1String("TJUpDownEdit") || kind == QLatin1String("TJSlider")) {
        for (const char* e : {"minValue", "maxValue", "step"})
            t.replace(QLatin1Char('$') + QLatin1String(e) + QLatin1Char('$'), escAttr(get(e)));
        const QString p1 = get("sliderPosition"), p2 = get("sliderPosition2");
        if (kind == QLatin1String("TJUpDownEdit")) {
            t.replace(QStringLiteral("$sliderPosition$"), escAttr(p1));
            t.replace(QStringLiteral("$sliderPosition2$"), escAttr(p2));
        } else {
            t.replace(QStringLiteral("$sliderPosition$"),
                      escAttr(!p1.isEmpty() && !p2.isEmpty() ? QLatin1Char('[') + p1 + QLatin1Char(',') + p2 + QLatin1Char(']') : p1));
        }
    }
    if (kind == QLatin1String("TJSwitch")) {
        t.replace(QStringLiteral("$buttonColor$"), get("buttonColor") == QLatin1String("default") ? QString() : QStringLiteral(" mui-switch-blue"));
        t.replace(QStringLiteral("$tabShowText$"), get("tabShowText") == QLatin1String("True") ? QString() : QStringLiteral(" mui-switch-mini"));
        t.replace(QStringLiteral("$selected$"), get("selected") == QLatin1String("0") ? QStringLiteral(" mui-active") : QString());
    }
    if (kind == QLatin1String("TJEdit")) {
        if (m_mui) {
            const bs2::MuiEditType e = bs2::muiEditType(get("extEditType"));
            t.replace(QStringLiteral("$extEditType$"), escAttr(e.extEditType));
            t.replace(QStringLiteral("$inputType$"), e.inputType);
            t.replace(QStringLiteral("$editClassType$"), e.editClassType);
        } else {
            t.replace(QStringLiteral("$inputType$"), bs2::bootstrapInputType(get("extEditType")));
        }
    }
    if (kind == QLatin1String("TJEdit") || kind == QLatin1String("TJMemo") || kind == QLatin1String("TJHtmlEditor")) {
        t.replace(QStringLiteral("$labelInput$"), get("hideLabels") == QLatin1String("1")
                                                      ? QStringLiteral("<label>") + F::escapeTags(get("labels")) + QStringLiteral("</label>\r\t")
                                                      : QString());
        t.replace(QStringLiteral("$placeholder$"), F::escapeHtml(get("placeholder")));
    }
    if (kind == QLatin1String("TJEdit") || kind == QLatin1String("TJMemo"))
        t.replace(QStringLiteral("$readOnly$"), get("readOnly") == QLatin1String("1") ? QString() : QStringLiteral(" readonly"));
    if (kind == QLatin1String("TJMemo")) {
        const int height = intOf(c, QStringLiteral("height"));
        t.replace(QStringLiteral("$rowNum$"), QString::number(platform::roundHalfEven(height / 25.0)));
        t.replace(QStringLiteral("$memocontent$"), F::escapeTags(get("memo")));
    }
    if (kind == QLatin1String("TJSideSlip"))
        t.replace(QStringLiteral("$sideslip$"), get("sideslip") == QLatin1String("from left") ? QStringLiteral("mui-off-canvas-left")
                                                                                             : QStringLiteral("mui-off-canvas-right"));
    if (kind == QLatin1String("TJAbsolutediv"))
        t.replace(QStringLiteral("$showLayer$"), get("layer") == QLatin1String("bottom") ? QString() : QStringLiteral(" style=\"z-index: 800\""));
    // 19. links, check state, group
    const QString href = link(get("link"));
    const QString tgt = target(get("target"));
    t.replace(QStringLiteral("$href$"), escAttr(href));
    t.replace(QStringLiteral("$target$"), escAttr(tgt));
    t.replace(QStringLiteral("$hrefTarget$"), href != QLatin1String("#") && !href.isEmpty()
                                                  ? QStringLiteral(" href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QLatin1Char('"')
                                                  : QString());
    t.replace(QStringLiteral("$checked$"), r.checkedAttribute(get("selected")));
    t.replace(QStringLiteral("$groupId$"), escAttr(get("groupId")));
    // 20. corners
    if (kind == QLatin1String("TJPanel") || kind == QLatin1String("TJPopPanel")) {
        static const char* const rows[][2] = {{"large", " tvradius_l"}, {"medium", " tvradius_m"}, {"small", " tvradius_s"}, {"circle", " tvradius_c"}};
        QString v = kind == QLatin1String("TJPopPanel") ? QStringLiteral(" tvradius_no") : QString();
        for (const auto& row : rows)
            if (get("fillet") == QLatin1String(row[0]))
                v = QString::fromLatin1(row[1]);
        t.replace(QStringLiteral("$fillet$"), v);
    }
    if (kind == QLatin1String("TJButton"))
        t.replace(QStringLiteral("$flat$"), get("fillet") == QLatin1String("no") ? QStringLiteral(" btn-flat") : QString());
    // 21. children of plain containers
    static const QStringList plain = {"TJPanel",     "TJToolbar",   "TJSideSlip",    "TJHtmlForm",   "TJFormGroup",
                                      "TJAbsolutediv", "TJPopPanel", "TJCallout",    "TJInputGroup", "TJButtonGroup",
                                      "TJContainer", "TJRowContainer", "TJColContainer"};
    if (plain.contains(kind)) {
        QString children = partChildren(c.name);
        if (isBlank(children))
            children.clear();
        children = bs2::indent(children, kind == QLatin1String("TJInputGroup") ? 2 : 1);
        t.replace(QStringLiteral("$children$"), QStringLiteral("\r") + children);
    }
    // 22. kinds written here
    if (kind == QLatin1String("TJAnchor"))
        t = QStringLiteral("\t<div id=\"") + htmlId + QStringLiteral("\"><a name=\"") + escAttr(get("anchorName")) + QStringLiteral("\"></a></div>");
    else if (kind == QLatin1String("TJHtml"))
        t = QStringLiteral("\t") + get("mutiText");
    else if (kind == QLatin1String("TJScript"))
        t = r.createScriptHtml(c, t, kind, style);
    else if (kind == QLatin1String("TJIframe") || kind == QLatin1String("TJPageComponents")) {
        const QString src = escAttr(r.resolveLink(get("PanelLink"), QStringLiteral("src")));
        const QString border = get("Border") == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        const QString scroll = kind == QLatin1String("TJPageComponents") ? QStringLiteral("no")
                               : get("ScrollBar") == QLatin1String("1") ? QStringLiteral("no")
                               : get("ScrollBar") == QLatin1String("0") ? QStringLiteral("yes")
                                                                        : QStringLiteral("auto");
        if (!style.isEmpty()) {
            t.replace(QStringLiteral("$iframeSrc$"), src);
            t.replace(QStringLiteral("$iframeBorder$"), border);
            t.replace(QStringLiteral("$iframeScroll$"), scroll);
        } else {
            t += QStringLiteral("<iframe id=\"") + htmlId + QStringLiteral("\" name=\"") + htmlId + QStringLiteral("\" src=\"") + src +
                 QStringLiteral("\" frameborder=\"") + border + QStringLiteral("\" scrolling=\"") + scroll + QStringLiteral("\"></iframe>\r");
        }
    }
    // 23. kind writers
    const char fw = m_bootstrap ? 'B' : 'M';
    for (const Dispatch& d : kDispatch) {
        if (kind != QLatin1String(d.kind) || (d.framework != '*' && d.framework != fw))
            continue;
        Writer w = d.writer;
        if (kind == QLatin1String("TJTable") && styleField(c, QStringLiteral("dataGridSign")) == QLatin1String("datetable"))
            w = &Create2Renderer::createDataTableHtml;
        t = (this->*w)(c, t, kind, style);
        break;
    }
    // 24.
    if (kind == QLatin1String("TJSwitch") || kind == QLatin1String("TJUpDownEdit") || kind == QLatin1String("TJComboBox")) {
        const bool show = get("hideLabels") == QLatin1String("1");
        t.replace(QStringLiteral("$labelInputLeft$"), show ? QStringLiteral("<div class=\"mui-input-row\"><label>") + F::escapeTags(get("labels")) +
                                                                 QStringLiteral("</label>\r")
                                                           : QString());
        t.replace(QStringLiteral("$labelInputRight$"), show ? QStringLiteral("\r</div>") : QString());
    }
    // 25. menus and actions
    if (m_mui && kind == QLatin1String("TJMenuPop"))
        t = createMuiMenuPopHtml(c, t, kind, style);
    if (m_bootstrap && kind == QLatin1String("TJMenuV"))
        t = createMenuVHtml(c, t, kind, style);
    if (m_bootstrap)
        t = applyComponentAction(c, t, kind, style);
    // 26.
    t.replace(QStringLiteral("$backcolorType$"), m_bootstrap && (kind == QLatin1String("TJPanel") || kind == QLatin1String("TJExtPanel")) &&
                                                         get("backcolorType") != QLatin1String("default")
                                                     ? escAttr(QStringLiteral(" bg-") + get("backcolorType"))
                                                     : QString());
    if (m_bootstrap && isContainerClass(kind))
        t.replace(QStringLiteral("$isRow$"), get("isRow") == QLatin1String("1") ? QString() : QStringLiteral(" row"));
    // 27. content
    {
        const QString text = F::escapeTags(get("text"));
        QString content = text;
        if (kind == QLatin1String("TJLabel") && href.trimmed() != QLatin1String("#") && !r.titleLogoNames.contains(c.name))
            content = QStringLiteral("<a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QStringLiteral("\">") + text +
                      QStringLiteral("</a>");
        t.replace(QStringLiteral("$content$"), content);
    }
    // 28. input groups
    if (m_bootstrap && r.isInputGroup(c.pareant)) {
        static const QStringList addons = {"TJLabel", "TJIconfont", "TJCheckBox", "TJRadioButton"};
        if (addons.contains(kind))
            t = QStringLiteral("<span class=\"input-group-addon\">\r") + bs2::indent(t, 1) + QStringLiteral("\r</span>");
        else if (kind == QLatin1String("TJButton"))
            t = QStringLiteral("<div class=\"input-group-btn\">\r") + bs2::indent(t, 1) + QStringLiteral("\r</div>");
    }
    // 29. - 30.
    bs2::cleanClasses(t);
    t += QLatin1Char('\r');
    if (isBlank(t))
        return {};
    return t;
}
