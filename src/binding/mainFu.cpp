#include "binding/mainFu.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "platform/controls.h"
#include "properties/UnitProperty.h"
#include "utilities/guarded.h"
#include <QLineEdit>

TFormMainFuFu* FormMainFuFu = nullptr;

TFormMainFuFu::TFormMainFuFu(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuFu"));
}

namespace {

using Writer = void (TFormMainFuFu::*)(const QString&);

struct WriteCommand {
    const char* command;
    Writer writer;
    const char* refusedBy; // comma-separated kinds that do not take it
};

// Sorted by command.
constexpr WriteCommand kWriteCommands[] = {
    {"writeXmlSize", &TFormMainFuFu::writeXmlSize, "TJScript"},
    {"writeXmlXY", &TFormMainFuFu::writeXmlXY, ""},
};

platform::XmlNode entryOf(const QString& name)
{
    return FormMain->pageDocument().documentElement().child(QStringLiteral("componet")).child(name);
}

QString text(const QLineEdit* edit)
{
    return edit ? edit->text() : QString();
}

} // namespace

void TFormMainFuFu::writeXml(const QString& command)
{
    guarded(242, [&] {
        if (!FormMain || FormMain->selectedNames.isEmpty())
            return;
        const auto it = std::lower_bound(std::begin(kWriteCommands), std::end(kWriteCommands), command,
                                         [](const WriteCommand& row, const QString& c) {
                                             return QLatin1String(row.command) < c;
                                         });
        if (it == std::end(kWriteCommands) || command != QLatin1String(it->command))
            return;
        const QString name = FormMain->selectedNames.first();
        const QString kind = platform::classNameOf(FormMain->findComponent(name));
        if (QString::fromLatin1(it->refusedBy).split(QLatin1Char(','), Qt::SkipEmptyParts).contains(kind))
            return;
        (this->*(it->writer))(name);
    });
}

void TFormMainFuFu::readXml(const QString& className)
{
    // The property rows and their readers come with the property sheet.
    Q_UNUSED(className);
}

void TFormMainFuFu::writeXmlXY(const QString& name)
{
    guarded(243, [&] {
        platform::XmlNode entry = entryOf(name);
        entry.child(QStringLiteral("left")).setText(text(FormProperty->EditLeft));
        entry.child(QStringLiteral("top")).setText(text(FormProperty->EditTop));
        entry.child(QStringLiteral("right")).setText(text(FormProperty->EditRight));
        entry.child(QStringLiteral("bottom")).setText(text(FormProperty->EditBottom));
    });
}

void TFormMainFuFu::writeXmlSize(const QString& name)
{
    guarded(244, [&] {
        platform::XmlNode entry = entryOf(name);
        entry.child(QStringLiteral("height")).setText(text(FormProperty->EditHeight));
        entry.child(QStringLiteral("width")).setText(text(FormProperty->EditWidth));
        const QObject* live = FormMain->findComponent(name);
        if (!live)
            return;
        const kinds::CanvasInfo* info = kinds::canvasOf(platform::classNameOf(live));
        if (!info)
            return;
        for (const QString& zone : QString::fromLatin1(info->zones).split(QLatin1Char(','), Qt::SkipEmptyParts))
            entry.child(zone.toLower()).setText(text(FormProperty->edit(QStringLiteral("Edit") + zone)));
    });
}
