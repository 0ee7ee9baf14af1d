#pragma once
#include "platform/controls.h"
#include "platform/xml.h"
#include <QList>
#include <QString>

namespace layout {

struct BorderRegion {
    platform::XmlNode e;
    platform::TControl* c;
    QString region; // "north", "south", "west", "east", "center"; others stay put
};

// North and south take the width, west and east the height between them, the centre
// the rest; regions taller (wider) than the container are halved. Shared by the Ext
// border layout and the Jquery layout containers. True when something moved.
bool placeBorderRegions(const QList<BorderRegion>& regions, int W, int H, int p, bool rescaleTables);

} // namespace layout
