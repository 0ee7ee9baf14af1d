#pragma once
#include "platform/controls.h"
#include <QString>
#include <optional>

// The named colour styles some canvas components take instead of single colours.
// Names compare exactly, case included.
namespace colorstyles {

struct StyleColours {
    platform::TColor ground;
    platform::TColor line;
    platform::TColor text;
};

// Colour text of a Bootstrap-palette name; empty for a name outside it.
QString bootstrapColorText(const QString& name);
// Colour text the standard palette gives a name ("#CCCCCC" for "default" and
// "gray_NoBgColor", an outline name the colour of its plain name); empty outside it.
QString standardColorText(const QString& name);

std::optional<platform::TColor> bootstrapColour(const QString& name);
// Ground, line and text of a standard-palette name ("black" is the window-text colour).
std::optional<StyleColours> standardColours(const QString& name);

// The palette of the open project: Bootstrap's in Bootstrap projects, else the standard one.
bool projectUsesBootstrap();
QString projectColorText(const QString& name);

} // namespace colorstyles
