/*
 * Turns colour style names into colour texts or colour values from a Bootstrap palette and a
 * standard one. Each palette is copied from its constant rows into a hash at first use, and the
 * lookups read that hash. Unknown names yield an empty text or nullopt, which lets callers keep
 * the colour they have. projectColorText picks the palette by the open project at each call.
 */
#include "components/UnitColorStyles.h"
#include "components/colorstyletable.h"
#include "faces/openproject.h"
#include "utilities/UnitFunction.h"
#include <QHash>

namespace colorstyles {
namespace {

const QHash<QString, QString>& bootstrapTable()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> out;
        // If a name occurs twice in the rows, the later row wins, because insert replaces the
        // earlier value.
        for (const BootstrapRow& r : kBootstrapRows)
            out.insert(QString::fromLatin1(r.name), QString::fromLatin1(r.ground));
        return out;
    }();
    return table;
}

// Holds pointers to the row's texts, not copies, so those texts must live as long as the table.
struct StandardEntry {
    const char* ground;
    const char* line;
    const char* text;
};

const QHash<QString, StandardEntry>& standardTable()
{
    static const QHash<QString, StandardEntry> table = [] {
        QHash<QString, StandardEntry> out;
        for (const StandardRow& r : kStandardRows)
            out.insert(QString::fromLatin1(r.name), {r.ground, r.line, r.text});
        return out;
    }();
    return table;
}

// The two words are mapped to platform colours here; other texts are passed to the HTML colour
// conversion.
platform::TColor colourOf(const char* text)
{
    const QLatin1String t(text);
    if (t == QLatin1String("white"))
        return platform::clWhite;
    if (t == QLatin1String("black"))
        return platform::clBlack;
    return TFormFunction::htmlColorToColor(QString::fromLatin1(text));
}

} // namespace

QString bootstrapColorText(const QString& name)
{
    return bootstrapTable().value(name);
}

QString standardColorText(const QString& name)
{
    const auto it = standardTable().constFind(name);
    // The text form gives the line colour, not the ground; standardColours returns all three.
    return it == standardTable().constEnd() ? QString() : QString::fromLatin1(it->line);
}

std::optional<platform::TColor> bootstrapColour(const QString& name)
{
    const auto it = bootstrapTable().constFind(name);
    if (it == bootstrapTable().constEnd())
        return std::nullopt;
    return TFormFunction::htmlColorToColor(*it);
}

std::optional<StyleColours> standardColours(const QString& name)
{
    const auto it = standardTable().constFind(name);
    if (it == standardTable().constEnd())
        return std::nullopt;
    return StyleColours{colourOf(it->ground), colourOf(it->line), colourOf(it->text)};
}

bool projectUsesBootstrap()
{
    // With no project open this is false, so projectColorText falls back to the standard palette.
    return OpenProject && OpenProject->isJsFrame(QStringLiteral("Bootstrap"));
}

QString projectColorText(const QString& name)
{
    return projectUsesBootstrap() ? bootstrapColorText(name) : standardColorText(name);
}

} // namespace colorstyles
