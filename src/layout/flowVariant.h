#pragma once
#include "layout/flowPass.h"
#include "layout/flowState.h"
#include "layout/layoutSupport.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QVarLengthArray>
#include <functional>

class TFormLayout;

namespace layout {

// Screen band of a page width: its grid elements and a default container's width.
struct Band {
    int from;
    const char* grid;
    const char* offset;
    int containerWidth; // 0: the full inner width
};
const Band& bandOf(int pageWidth);

// Which parts of a child get a nested container pass, and how they make its content height.
enum class NestedKind { Self, TitledBody, Infobox, Media, Wrapper, Sheets, ListRows, ListCells, TableCells };
struct NestedRule {
    NestedKind kind;
};

// Values a container pass carries from one child to the next.
struct Carried {
    LayoutResult lastNested;
    int titleHeight = 0, footerHeight = 0;
    int measuredWidth = 0, naturalWidth = 0;
};

// One child while the container pass works on it.
struct ChildWork {
    platform::XmlNode e;
    QString name, type, parentClass, flags, gridText, offsetText;
    platform::TControl* c = nullptr;
    int docLeft = 0, docTop = 0, docWidth = 0, docHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int M = 0, W = 0, H = 0;
    int P = 0, B = 0, T = 0, F = 0;
    int panelMinimum = 0;
    bool bottomAnchored = false;
    FlowChild flow; // alignment, flags of the flow, newRow
};

struct PassContext;
using KindRuleFn = void (*)(PassContext&, ChildWork&, Carried&);
struct KindRule {
    QStringList kinds;
    KindRuleFn rule;
};

// The differences between the Bootstrap and the MUI container pass, as data.
struct FlowVariant {
    bool bands;                       // screen bands, grid widths, default containers, width presets by kind
    QSet<QString> presetKinds;        // kinds whose width is preset before their own pass
    QHash<QString, const NestedRule*> nested;
    QSet<QString> autosizeKinds;      // kinds the "autosize" flag measures
    bool labelFontKey;                // a label's font size may come from the flags' "fontsize" key
    bool labelSmallFixedHeight;       // font sizes up to 20 give a 21-pixel line
    bool compoundAutoheight;          // titled kinds work out title, body and footer heights
    bool buttonHeightLowerCase;       // "buttonheight" sizes compare with the lower-cased `buttonHeight`
    bool alignCenter;                 // `alignment` "center" centres the child
    bool navigationBar;               // the navigation bar rule after the label re-wrap
    QList<KindRule> kindRules;
    QSet<QString> refreshKinds;       // kinds whose parts are re-arranged once applied
};

// What a variant does with a kind, worked out once per kind text. A look-up is used at
// once: the next may take its place (copy what must outlive a call into other children).
struct KindTraits {
    const FlowVariant* variant = nullptr;
    bool preset = false, autosize = false, refresh = false;
    const NestedRule* nested = nullptr;
    QVarLengthArray<KindRuleFn, 4> rules;
};
const KindTraits& kindTraits(const FlowVariant& v, const QString& type);

struct PassContext {
    PassContext(const FlowVariant& v, TFormLayout* f);
    PageIndex& index();
    const FlowVariant& variant;
    TFormLayout* form;
    PageIndex* indexPtr;
    StyleFlags flags;
    int pageWidth = 0;
    int passNumber = 226;
};

void applyFlags(PassContext& ctx, ChildWork& w, Carried& carried);
void applyKindRules(PassContext& ctx, ChildWork& w, Carried& carried);
void rewrapLabel(PassContext& ctx, ChildWork& w, Carried& carried);
void afterRewrap(PassContext& ctx, ChildWork& w, const FlowState& flow);
void minimumHeight(PassContext& ctx, ChildWork& w);
void kindRefresh(PassContext& ctx, ChildWork& w, Carried& carried);

} // namespace layout
