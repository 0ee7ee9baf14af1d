// Site data of the html5, Jquery and Ext4.1 generator: markup and style-sheet templates
// of every kind in componentstyle.xml, the body templates, the colour styles and their
// folders, the page and index templates and the index page's own scripts.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>

namespace {

void put(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray crlf(const char* text)
{
    QByteArray b(text);
    b.replace("\n", "\r\n");
    return b;
}

// ---- markup templates ($#13$ is a line break of the generated page) ----

const QString kBox = QStringLiteral("position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;");
const QString kText = QStringLiteral("$fontcolor$$fontSize$$font$$bold$$italic$");

struct Template {
    const char* kind;
    const char* html;
    const char* config; // "" = the box rule
};

const Template kTemplates[] = {
    {"TJButton", "<button type=\"button\" id=\"$id$\" name=\"$htmlName$\" class=\"tv_button$fillet$$textSize$\"$tabindex$$event$>$buttonIcon$$content$</button>", ""},
    {"TJImageButton", "<div id=\"$id$\" class=\"imgbutton$fillet$$textSize$$imagePosition$$textPosition$$textColor$$imageButtonBoder$\"$event$><span class=\"imgbutton_txt\">$content$</span></div>",
     "position:absolute;left:$left$;top:$top$;width:$imageButtonWidth$px;height:$imageButtonHeight$px;$imageButtonPadding$$imageButtoBackgroundImage$$imageButtonBackgroundPosition$"},
    {"TJLabel", "<div id=\"$id$\" class=\"tv_label\"$event$>$content$</div>", "position:absolute;left:$left$;top:$top$;$lableWidth$$lableAlign$$fontcolor$$fontSize$$font$$bold$$italic$"},
    {"TJLink", "<a id=\"$id$\" class=\"tv_link\" href=\"$href$\" target=\"$target$\"$event$>$content$</a>", ""},
    {"TJTag", "<span id=\"$id$\" class=\"tv_tag\"$event$>$content$</span>", ""},
    {"TJMutiText", "<div id=\"$id$\" class=\"tv_text\"$event$>$memocontent$</div>", ""},
    {"TJEdit", "<input type=\"text\" id=\"$id$\" name=\"$htmlName$\" class=\"tv_edit\" value=\"\"$readOnly$$tabindex$$event$ />", ""},
    {"TJMemo", "<textarea id=\"$id$\" name=\"$htmlName$\" class=\"tv_memo\"$readOnly$$tabindex$$event$>$memocontent$</textarea>", ""},
    {"TJCheckBox", "<div id=\"$id$\" class=\"tv_check\"><input type=\"checkbox\" id=\"$id$_input\" name=\"$htmlName$\"$checked$$tabindex$$event$ /><label for=\"$id$_input\">$content$</label></div>", ""},
    {"TJRadioButton", "<div id=\"$id$\" class=\"tv_radio\"><input type=\"radio\" id=\"$id$_input\" name=\"$groupId$\"$checked$$tabindex$$event$ /><label for=\"$id$_input\">$content$</label></div>", ""},
    {"TJPanel", "<div id=\"$id$\" class=\"tv_panel$fillet$$panelBorder$\"$event$>$children$</div>",
     "$panelAlign$;position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$panelBackground$$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$$panelScrollBar$"},
    {"TJGroupBox", "<fieldset id=\"$id$\" class=\"tv_groupbox\"><legend>$content$</legend><div id=\"$id$_panel\" class=\"tv_groupbox_body\" style=\"height:$fieldsetHeight$px\">$children$</div></fieldset>", ""},
    {"TJExtPanel", "<div id=\"$id$\" class=\"tv_extpanel\"><div class=\"tv_extpanel_title\">$extPanelIcon$<span>$content$</span>$RightText$</div><div id=\"$id$_body\" class=\"tv_extpanel_body\">$children$</div></div>",
     "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$extPanelBackgroundColor$$extPanelBackgroundImage$$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$$panelScrollBar$$border$"},
    {"TJImages", "<img id=\"$id$\" src=\"$imageurl$\" $map$alt=\"\"$event$ />", ""},
    {"TJTable", "<table id=\"$id$\" class=\"tv_table\" border=\"$boderLine$\" cellspacing=\"0\" cellpadding=\"0\">$tablecontent$</table>", "position:absolute;left:$left$;top:$top$;"},
    {"TJMenuH", "<div id=\"$id$\" class=\"tv_menuh\">$menuContent$</div>", ""},
    {"TJMenuV", "<div id=\"$id$\" class=\"tv_menuv\">$menuContent$</div>", ""},
    {"TJTextLi", "<div id=\"$id$\" class=\"tv_textli\">$list$</div>", ""},
    {"TJListBox", "<div id=\"$id$\" class=\"tv_listbox\">$option$</div>", ""},
    {"TJComboBox", "<div id=\"$id$\" class=\"tv_combobox\">$option$</div>", ""},
    {"TJAccordion", "<div id=\"$id$\" class=\"tv_accordion\">$AccordionBody$</div>", ""},
    {"TJDialog", "<div id=\"$id$\" class=\"tv_dialog\"><div class=\"tv_dialog_title\">$dialogTitle$</div><div id=\"$id$_panel\" class=\"tv_dialog_body\">$dialogContent$</div></div>", ""},
    {"TJContainer", "", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"TJRegion", "<div class=\"tv_region $layoutId$\">$children$</div>", "$panelBackground$$panelBorder$$regionScrollBar$"},
    {"TJToolbar", "<div id=\"$id$\" class=\"tv_toolbar\">$children$</div>", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$toolsrepeat$$border$"},
    {"TJSeparator", "<div id=\"$id$\" class=\"tv_separator\"><img src=\"$imageSeparator$\" alt=\"\" /></div>", ""},
    {"TJUpDownEdit", "<input type=\"text\" id=\"$id$\" class=\"tv_updown\" value=\"$sliderPosition$\"$tabindex$$event$ />", ""},
    {"TJIframe", "<iframe id=\"$id$\" name=\"$id$\" src=\"$iframeSrc$\" frameborder=\"$iframeBorder$\" scrolling=\"$iframeScroll$\"></iframe>", ""},
    {"TJPageComponents", "<iframe id=\"$id$\" name=\"$id$\" src=\"$iframeSrc$\" frameborder=\"$iframeBorder$\" scrolling=\"$iframeScroll$\"></iframe>",
     "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"TJHtmlForm", "", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"TJAnchor", "", "position:absolute;left:$left$;top:$top$;"},
    {"TJHtml", "", ""},
    {"TJScript", "", "display:none;"},
    {"TJFlash", "", ""},
    {"TJHotRectangle", "", "display:none;"},
    {"TJHotOval", "", "display:none;"},
};

QString tabsTemplate(const QString& fw)
{
    if (fw == QLatin1String("Jquery"))
        return QStringLiteral("<div id=\"$id$\" class=\"tv_tabs\">$tabBody$</div>");
    return QStringLiteral("<div id=\"$id$\" class=\"tv_tabs\"><ul class=\"tab_head\">$TabLi$</ul><div class=\"tab_body\">$TabBody$</div></div>");
}

// Extra fields of some kinds' styles.
const QHash<QString, QList<QPair<QString, QString>>>& extraFields()
{
    static const QHash<QString, QList<QPair<QString, QString>>> fields = {
        {"TJMenuH", {{"maxlevel", "2"}, {"hasMenuArrow", "true"}, {"active", "li"}}},
        {"TJMenuV", {{"maxlevel", "3"}, {"hasMenuArrow", "false"}, {"active", "a"}}},
        {"TJTable", {{"trclass", "tr_odd,tr_even,"}, {"tdclass", ""}, {"header", "false"}}},
        {"TJTextLi", {{"bullet", "order"}, {"span", "ListNum;ListTitle"}}},
        {"TJTabControl", {{"bodyStyle", "display:none"}, {"bodyStyleAction", "display:block"}, {"liClass", "tab_li"}, {"liClassAction", "tab_li active"}}},
    };
    return fields;
}

QString bodyTemplate()
{
    return QStringLiteral("<body$bodyEvent$$pageBackground$>$#13$<div id=\"$pagename$\" class=\"tv_page\" style=\"$pageWidthAlign$\">$body$$bodyScript$$#13$</div>$#13$</body>");
}

void setChildText(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node c = parent.child(name);
    if (!c)
        c = parent.append_child(name);
    c.text().set(text.toUtf8().constData());
}

void fillStyles(const QString& dataDir)
{
    const QString path = dataDir + QStringLiteral("/componentstyle/componentstyle.xml");
    pugi::xml_document doc;
    if (!doc.load_file(path.toLocal8Bit().constData(), pugi::parse_default | pugi::parse_declaration)) {
        std::fprintf(stderr, "datagen: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    QHash<QString, const Template*> byKind;
    for (const Template& t : kTemplates)
        byKind.insert(QString::fromUtf8(t.kind), &t);
    for (const char* fwName : {"html5", "Jquery", "Ext4.1"}) {
        const QString fw = QString::fromUtf8(fwName);
        pugi::xml_node fwNode = doc.document_element().child(fwName);
        for (pugi::xml_node kind = fwNode.first_child(); kind; kind = kind.next_sibling()) {
            const QString k = QString::fromUtf8(kind.name());
            if (k == QLatin1String("public"))
                continue;
            for (pugi::xml_node style = kind.first_child(); style; style = style.next_sibling()) {
                if (k == QLatin1String("TBody")) {
                    setChildText(style, "html", bodyTemplate());
                    continue;
                }
                const Template* t = byKind.value(k);
                QString html = t ? QString::fromUtf8(t->html)
                                 : QStringLiteral("<div id=\"$id$\" class=\"tv_") + k.mid(2).toLower() + QStringLiteral("\"$event$></div>");
                if (k == QLatin1String("TJTabControl"))
                    html = tabsTemplate(fw);
                setChildText(style, "html", html);
                QString config = t && *t->config ? QString::fromUtf8(t->config) : kBox + kText;
                if (k == QLatin1String("TJMenuH"))
                    config = kBox + QStringLiteral("$backgroundLevel1$");
                if (k == QLatin1String("TJTabControl"))
                    config = kBox + QStringLiteral("$tabsWidth$");
                if (k == QLatin1String("TJTreeView") || k == QLatin1String("TJChart"))
                    config = kBox + QStringLiteral("$treeBoder$");
                pugi::xml_node c = style.child("config");
                if (!c) {
                    c = style.append_child("config");
                    c.append_attribute("name") = "$id$";
                }
                c.text().set(config.toUtf8().constData());
                for (const auto& f : extraFields().value(k))
                    setChildText(style, f.first.toUtf8().constData(), f.second);
            }
        }
    }
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    } w;
    doc.save(w, "\t", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    put(path, w.bytes);
}

// ---- colour styles ----

struct ColourStyle {
    const char* framework;
    const char* name;
    const char* folder;
    int imageindex;
};
const ColourStyle kColourStyles[] = {
    {"html5", "默认", "default", 0},   {"Jquery", "默认", "default", 1},
    {"Ext4.1", "默认", "default", 2},  {"Ext4.1", "access", "access", 3},
    {"Ext4.1", "crisp", "crisp", 4},   {"Ext4.1", "crisp-touch", "crisp-touch", 5},
    {"Ext4.1", "neptune-touch", "neptune-touch", 6},
    {"Bootstrap", "默认", "default", 7}, {"Mobile_Html5_MUI", "默认", "default", 8},
};

void writeColourStyles(const QString& dataDir)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<colorstyle>\r\n";
    for (const char* fw : {"html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"}) {
        x += "\t<" + QByteArray(fw) + ">\r\n";
        for (const ColourStyle& s : kColourStyles)
            if (qstrcmp(s.framework, fw) == 0)
                x += "\t\t<style>\r\n\t\t\t<name>" + QByteArray(s.name) + "</name>\r\n\t\t\t<folder>" + s.folder +
                     "</folder>\r\n\t\t\t<imageindex>" + QByteArray::number(s.imageindex) + "</imageindex>\r\n\t\t</style>\r\n";
        x += "\t</" + QByteArray(fw) + ">\r\n";
    }
    x += "</colorstyle>\r\n";
    put(dataDir + QStringLiteral("/colorstyle/colorstyle.xml"), x);
}

// Class rules of the markup templates, shared by the colour styles.
const char* kCommonCss = R"(@charset "utf-8";
/* Shared classes of generated pages */
.Panelbox_L{float:left}
.Panelbox_R{float:right}
.Panels4{margin-left:auto;margin-right:auto}
.Panels5{width:100%;height:100%}
.border_radius_3{border-radius:3px}
.border_radius_5{border-radius:5px}
.border_radius_8{border-radius:8px}
.border_radius_yuan{border-radius:50%}
.btn_font2{font-size:13px}
.btn_font3{font-size:14px}
.btn_font4{font-size:16px}
.border_grain01{border:1px solid #ccc}
.border_grain02{border:1px dashed #ccc}
.tv_page{position:relative;min-height:100%}
.tv_button{cursor:pointer;border:1px solid #bbb;background:#f5f5f5}
.tv_panel,.tv_extpanel,.tv_toolbar,.tv_dialog{overflow:hidden}
.tv_extpanel_title,.tv_dialog_title{height:26px;line-height:26px;padding:0 6px;background:#eee}
.j_morelink{float:right}
.imgbutton{display:table-cell;cursor:pointer;background-repeat:no-repeat}
.btntxt_color1{color:#666}
.btntxt_color2{color:#000}
.button_border1{border:1px solid #333}
.button_border2{border:1px solid #ddd}
.button_border3:hover{border:1px solid #999}
.button_border4{border:none}
.tv_table{border-collapse:collapse}
.tv_menuh ul,.tv_menuv ul{list-style:none;margin:0;padding:0}
.tv_menuh li{float:left;position:relative}
.tv_menuh li ul{display:none;position:absolute}
.tv_menuh li:hover > ul{display:block}
.tv_textli ul{list-style:none;margin:0;padding:0}
.tab_head{list-style:none;margin:0;padding:0}
.tab_head li{float:left;padding:4px 10px;cursor:pointer}
.tab_head li.active{font-weight:bold}
.tlayout_noborder{border:none}
)";

void writeColourFolders(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/componentstyle/");
    const QStringList mergedFolders{"TJLink",  "TJPanel",   "TJExtPanel", "TJGroupBox", "TJTable",     "TJButton",
                                    "TJImageButton", "TJEdit", "TJMemo", "TJLabel",   "TJMutiText",  "TJCheckBox",
                                    "TJRadioButton", "TJMenuH", "TJMenuV", "TJImages", "TJTextLi",   "TJListBox",
                                    "TJComboBox", "TJTabControl", "TJDialog", "TJDateTimePicker", "TJToolbar",
                                    "TJSeparator", "TJAccordion"};
    const QStringList mergedFiles{"link.css",  "panel.css",  "extpanel.css", "formset.css",  "table.css",
                                  "button.css", "imgbutton.css", "Edit.css",  "memo.css",     "Text.css",
                                  "Text.css",  "checkbox.css", "RadioButton.css", "MenuH.css", "MenuV.css",
                                  "timage.css", "Tlist.css",  "datalist.css", "combobox.css", "tabs.css",
                                  "dialog.css", "datepicker.css", "toolbar.css", "separator.css", "accordion.css"};
    for (const ColourStyle& s : kColourStyles) {
        const QString fw = QString::fromUtf8(s.framework);
        if (fw == QLatin1String("Bootstrap") || fw == QLatin1String("Mobile_Html5_MUI"))
            continue;
        const QString base = root + fw + QLatin1Char('/') + QString::fromUtf8(s.folder) + QLatin1Char('/');
        put(base + QStringLiteral("public/css/css.css"), crlf(kCommonCss));
        put(base + QStringLiteral("public/css/movie.css"), crlf("@charset \"utf-8\";\n/* Flash movies */\n.tv_movie{position:absolute}\n"));
        put(base + QStringLiteral("public/css/css3.css"), crlf("@charset \"utf-8\";\n/* Rounded corners and shadows */\n.tv_shadow{box-shadow:0 1px 3px #999}\n"));
        put(base + QStringLiteral("public/css/reset.css"), crlf("@charset \"utf-8\";\nhtml,body{margin:0;padding:0}\nimg{border:0}\n"));
        put(base + QStringLiteral("public/css/jqueryui.css"), crlf("@charset \"utf-8\";\n/* jQuery UI theme of this colour style */\n.ui-widget{font-size:12px}\n"));
        put(base + QStringLiteral("public/css/TFlash.css"), crlf("@charset \"utf-8\";\n.tv_flash{position:absolute}\n"));
        put(base + QStringLiteral("public/css/layout-default.css"), crlf("@charset \"utf-8\";\n.ui-layout-pane{background:#fff}\n"));
        put(base + QStringLiteral("public/css/tlayout.css"), crlf("@charset \"utf-8\";\n.tlayout_style1{position:relative;margin:0 auto}\n.tlayout_style2{position:fixed}\n.tlayout_style3{float:left}\n.tlayout_style4{float:right}\n"));
        put(base + QStringLiteral("public/js/flashshow.js"),
            crlf("// Writes a Flash movie's object element where the script stands.\nfunction drawFlash(movie, parameter, width, height) {\n"
                 "    var p = document.createElement('p');\n    p.className = 'tv_flash';\n    p.style.width = width + 'px';\n"
                 "    p.style.height = height + 'px';\n    p.appendChild(document.createTextNode(movie + '.swf'));\n"
                 "    var s = document.currentScript;\n    if (s && s.parentNode) s.parentNode.insertBefore(p, s);\n}\n"));
        put(base + QStringLiteral("public/js/swfobject.js"), crlf("// Flash is not played; the page keeps its place.\nvar swfobject = { embedSWF: function () {} };\n"));
        put(base + QStringLiteral("colorImages/.gitkeep"), QByteArray());
        if (fw == QLatin1String("Jquery"))
            for (int i = 0; i < mergedFolders.size(); ++i)
                put(base + mergedFolders[i] + QStringLiteral("/css/") + mergedFiles[i],
                    crlf(("@charset \"utf-8\";\n/* " + mergedFolders[i] + " */\n#tv_" + mergedFolders[i].mid(2).toLower() + "{}\n").toUtf8().constData()));
        if (fw == QLatin1String("Jquery"))
            put(base + QStringLiteral("Tbody/css/body.css"), crlf("@charset \"utf-8\";\nbody{margin:0}\n"));
        if (fw == QLatin1String("Ext4.1"))
            put(base + QStringLiteral("extcss/.gitkeep"), QByteArray());
    }
    // Files of one framework: the comment viewer.
    for (const char* fw : {"html5", "Jquery", "Ext4.1"}) {
        const QString base = root + QString::fromUtf8(fw) + QStringLiteral("/public/");
        put(base + QStringLiteral("css/comment.css"),
            crlf("@charset \"utf-8\";\n.tvinfo_box{position:absolute;z-index:9999;max-width:260px;padding:6px 8px;background:#fffbe6;border:1px solid #e5c46a;font-size:12px}\n"
                 ".tvinfo_mark{position:absolute;z-index:9998;width:16px;height:16px;border-radius:8px;background:#e5a400;color:#fff;font-size:11px;text-align:center;cursor:pointer}\n"));
        put(base + QStringLiteral("js/comment.js"),
            crlf("// Shows the page's comments beside the elements they are about.\n"
                 "function tvtool_info(options) {\n"
                 "    this.options = options || {};\n"
                 "    var data = this.options.data || [];\n"
                 "    var show = function () {\n"
                 "        for (var i = 0; i < data.length; i++) {\n"
                 "            if (!data[i]) continue;\n"
                 "            var target = document.getElementById(data[i].id);\n"
                 "            var mark = document.createElement('div');\n"
                 "            mark.className = 'tvinfo_mark';\n"
                 "            mark.appendChild(document.createTextNode(String(i + 1)));\n"
                 "            var box = document.createElement('div');\n"
                 "            box.className = 'tvinfo_box';\n"
                 "            box.style.display = 'none';\n"
                 "            box.innerHTML = data[i].infoconten;\n"
                 "            mark.onclick = (function (b) { return function () { b.style.display = b.style.display === 'none' ? 'block' : 'none'; }; })(box);\n"
                 "            if (target) {\n"
                 "                var r = target.getBoundingClientRect();\n"
                 "                mark.style.left = (r.left + window.pageXOffset) + 'px';\n"
                 "                mark.style.top = (r.top + window.pageYOffset) + 'px';\n"
                 "                box.style.left = (r.left + window.pageXOffset + 18) + 'px';\n"
                 "                box.style.top = (r.top + window.pageYOffset) + 'px';\n"
                 "            }\n"
                 "            document.body.appendChild(mark);\n"
                 "            document.body.appendChild(box);\n"
                 "        }\n"
                 "    };\n"
                 "    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show); else show();\n"
                 "}\n"));
    }
    put(root + QStringLiteral("Ext4.1/public/js/Ext.ux.data.PagingStore.js"),
        crlf("// A store that pages its own data on the client.\n"
             "Ext.define('Ext.ux.data.PagingStore', {\n"
             "    extend: 'Ext.data.Store',\n"
             "    alias: 'store.pagingstore',\n"
             "    loadPage: function (page, options) {\n"
             "        var me = this, size = me.pageSize, all = me.allData || me.getRange();\n"
             "        me.allData = all;\n"
             "        me.currentPage = page;\n"
             "        var start = (page - 1) * size;\n"
             "        me.loadData(size ? all.slice(start, start + size) : all, false);\n"
             "        me.totalCount = all.length;\n"
             "        me.fireEvent('load', me, me.data.items, true);\n"
             "        if (options && options.callback) options.callback.call(options.scope || me, me.data.items, null, true);\n"
             "    },\n"
             "    getTotalCount: function () { return this.allData ? this.allData.length : this.getCount(); }\n"
             "});\n"));
}

void writePageTemplates(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/componentstyle/");
    // Page files start empty: the writers put everything after these bytes.
    put(root + QStringLiteral("blank.html"), QByteArray());
    put(root + QStringLiteral("blankjs.htm"), QByteArray());
    put(root + QStringLiteral("config.css"), crlf("@charset \"utf-8\";\n/* Site style sheet: the rules of every page's components follow. */\n"));
    put(root + QStringLiteral("index_AllHtmlFile.htm"), crlf(R"(<!DOCTYPE html>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>@title@</title>
<style>
body{margin:0;padding:0;font-family:Microsoft YaHei, tahoma, arial, sans-serif;font-size:12px}
#side{position:absolute;left:0;top:0;bottom:0;width:240px;overflow:auto;border-right:1px solid #ddd;background:#fafafa}
#side h2{font-size:14px;margin:8px 10px;color:#00aacc}
#side ul{list-style:none;margin:0;padding-left:14px}
#side li{line-height:22px;white-space:nowrap}
#side a{color:#333;text-decoration:none}
#side a.current{color:#00aacc;font-weight:bold}
#side select{margin:6px 10px}
#main{position:absolute;left:241px;top:0;right:0;bottom:0;overflow:auto;background:#f0f0f0}
#frameBox{margin:0 auto;height:100%;background:#fff}
#noteBox{display:none;position:absolute;right:0;top:0;bottom:0;width:320px;border-left:1px solid #ddd;background:#fff}
</style>
</head>
<body>
<div id="side">
<h2>@projectName@</h2>
<select id="sizeList"></select>
<ul id="tree"></ul>
</div>
<div id="main"><div id="frameBox">@iframe1@</div></div>
<div id="noteBox">@iframe2@</div>
<script type="text/javascript">
var treeData = [
			@treeview@
];
var sizeData = [
		@selectlist@
];
</script>
<script type="text/javascript" src="index_AllHtmlFile/index_tree.js"></script>
</body>
</html>
)"));
    put(root + QStringLiteral("indexUses/tree/index_tree.js"), crlf(R"(// Page tree and preview size of the index page; reads treeData and sizeData.
(function () {
    var tree = document.getElementById('tree');
    var sizes = document.getElementById('sizeList');
    var box = document.getElementById('frameBox');
    var note = document.getElementById('noteBox');
    var frame = document.getElementById('mainframe');
    var noteFrame = document.getElementById('zhushiframe');
    var nodes = {};
    function setSize(value) {
        if (!value || value === 'all') { box.style.width = '100%'; return; }
        var wh = String(value).split(',');
        box.style.width = wh[0] + 'px';
        box.style.height = wh[1] + 'px';
    }
    for (var i = 0; i < sizeData.length; i++) {
        var o = document.createElement('option');
        o.value = sizeData[i].value;
        o.appendChild(document.createTextNode(sizeData[i].name));
        sizes.appendChild(o);
    }
    sizes.onchange = function () { setSize(sizes.value); };
    function open(entry, link) {
        var links = tree.getElementsByTagName('a');
        for (var k = 0; k < links.length; k++) links[k].className = '';
        link.className = 'current';
        frame.src = entry.url;
        setSize(entry.previewmode && entry.previewmode.settingwh !== 'all' ? entry.previewmode.settingwh : sizes.value);
        if (entry.zhushiurl) { note.style.display = 'block'; noteFrame.src = entry.zhushiurl; }
        else note.style.display = 'none';
    }
    for (var j = 0; j < treeData.length; j++) {
        var e = treeData[j];
        var li = document.createElement('li');
        var a = document.createElement('a');
        a.href = e.url;
        a.target = 'mainframe';
        a.appendChild(document.createTextNode(e.value));
        a.onclick = (function (entry, link) { return function () { open(entry, link); return false; }; })(e, a);
        li.appendChild(a);
        var ul = document.createElement('ul');
        li.appendChild(ul);
        nodes[e.id] = ul;
        var parent = nodes[e.pid];
        (parent || tree).appendChild(li);
    }
})();
)"));
    put(root + QStringLiteral("indexUses/tree/home.js"), crlf(R"(// Home page: the footer names the browser's time of opening.
(function () {
    function fill() {
        var f = document.getElementById('homefooter');
        if (f) f.appendChild(document.createTextNode(new Date().toLocaleString()));
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fill); else fill();
})();
)"));
}

} // namespace

void writeSiteData(const QString& dataDir)
{
    fillStyles(dataDir);
    writeColourStyles(dataDir);
    writeColourFolders(dataDir);
    writePageTemplates(dataDir);
}
