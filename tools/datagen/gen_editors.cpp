// The script editors' snippet file: "code/codeModel.cod", GBK, CR LF.
#include "platform/text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

// "[category]" opens a category, "*name" a snippet; the lines up to the next such line are its body.
constexpr const char* kSnippets = R"([常用]
*弹出提示
alert("提示信息");
*确认对话框
if (confirm("确定要继续吗？")) {
    // 确定后执行
}
*页面跳转
window.location.href = "page1.html";
*延时执行
setTimeout(function () {
    // 一秒后执行
}, 1000);
*定时执行
var timer = setInterval(function () {
    // 每秒执行一次
}, 1000);
*停止定时
clearInterval(timer);
[表单]
*取得输入框的值
var value = document.getElementById("edit1").value;
*设置输入框的值
document.getElementById("edit1").value = "";
*检查是否为空
if (document.getElementById("edit1").value == "") {
    alert("请输入内容！");
}
*检查是否为数字
if (isNaN(document.getElementById("edit1").value)) {
    alert("请输入数字！");
}
[jQuery]
*页面加载完成
$(document).ready(function () {
    // 页面加载完成后执行
});
*单击事件
$("#button1").click(function () {
    // 单击后执行
});
*显示和隐藏
$("#panel1").show();
$("#panel1").hide();
*取得和设置文字
var text = $("#label1").text();
$("#label1").text("新的文字");
*Ajax请求
$.ajax({
    url: "data.json",
    type: "GET",
    dataType: "json",
    success: function (data) {
        // 请求成功
    },
    error: function () {
        alert("请求失败！");
    }
});
)";

} // namespace

// Runs in one pass: decode the snippets, convert the line ends, encode, write. A failure ends the
// whole generator with status 1, so the caller gets no result to test.
void writeEditorData(const QString& dataDir)
{
    QString text = QString::fromUtf8(kSnippets);
    // The raw string holds bare LF line ends. They become CR LF here, and the file below is opened
    // without QIODevice::Text, so Qt does not translate them a second time.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString path = dataDir + QStringLiteral("/code/codeModel.cod");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Encoded before the file is opened because the write check needs the size in bytes: a Chinese
    // character takes two bytes in GBK but one QChar in the text.
    const QByteArray bytes = platform::toGbk(text);
    QFile f(path);
    // The write is tried only after a successful open. QFile::write returns -1 on error, which
    // also differs from the expected size.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}
