#pragma once

// The HTML editor as the canvas draws it, on every page that writes one: the tool bar above
// the editable area. tvhtmleditor.js makes the buttons edit the selection.
#define TV_HTMLEDITOR_BAR                                                                                                   \
    "<div class=\"tv_htmleditor_bar\">"                                                                                      \
    "<button type=\"button\" data-command=\"bold\" title=\"加粗\"><b>B</b></button>"                                         \
    "<button type=\"button\" data-command=\"italic\" title=\"斜体\"><i>I</i></button>"                                       \
    "<button type=\"button\" data-command=\"underline\" title=\"下划线\"><u>U</u></button>"                                  \
    "<button type=\"button\" data-command=\"strikeThrough\" title=\"删除线\"><s>S</s></button><span class=\"tv_htmleditor_gap\"></span>" \
    "<button type=\"button\" data-command=\"insertUnorderedList\" title=\"项目符号\">&#8801;</button>"                      \
    "<button type=\"button\" data-command=\"insertOrderedList\" title=\"编号\">&#9776;</button><span class=\"tv_htmleditor_gap\"></span>" \
    "<button type=\"button\" data-command=\"foreColor\" title=\"文字颜色\">A</button>"                                      \
    "<button type=\"button\" data-command=\"insertTable\" title=\"表格\">&#9638;</button>"                                   \
    "<button type=\"button\" data-command=\"undo\" title=\"撤销\">&#8630;</button>"                                          \
    "<button type=\"button\" data-command=\"redo\" title=\"重做\">&#8631;</button></div>"

// Its rules, the same in every framework's sheet.
#define TV_HTMLEDITOR_CSS                                                                                                   \
    ".tv_htmleditor{display:flex;flex-direction:column;box-sizing:border-box;border:1px solid #9BCDFF;background:white}\n"  \
    ".tv_htmleditor_bar{flex:none;display:flex;align-items:center;height:28px;box-sizing:border-box;padding:0 4px;border-bottom:1px solid #ccc;background:#f3f3f3}\n" \
    ".tv_htmleditor_bar button{width:20px;height:20px;margin:0 1px;padding:0;border:1px solid #ccc;border-radius:3px;background:white;color:#333;font:12px/18px sans-serif;cursor:pointer}\n" \
    ".tv_htmleditor_gap{width:1px;height:18px;margin:0 3px;background:#ccc}\n"                                                \
    ".tv_htmleditor_area{flex:1;min-height:0;overflow:auto;padding:4px;outline:none}\n"
