#pragma once
#include <QString>

class TFormLayout;

// The container pass of the flow frameworks: Bootstrap, and MUI as a variant of it
// (fewer nested kinds and rules, no screen bands, a navigation bar rule).
namespace layout {

struct LayoutResult {
    bool changed = false;
    int contentHeight = 0;
    int contentWidth = 0;
};

struct FlowVariant;
const FlowVariant& bootstrapVariant();
const FlowVariant& muiVariant();

// "k/12" as the fraction k/12; "12/12" and every other text give 1.
double gridFraction(const QString& text);

// The page pass and its container passes for one framework variant.
void runFlowPage(const FlowVariant& variant);
LayoutResult layoutFlowChildren(const FlowVariant& variant, const QString& container);
bool presetFlowWidth(const FlowVariant& variant, const QString& name, int margin);

// Pinned order, bottom layers, button rows and card footers.
bool orderPinnedComponents();
void orderBottomLayers();
bool centerButtonRows();
struct CardFooterAnswer {
    bool moved = false;
    int height = -1;
};
CardFooterAnswer layoutCardFooter(const QString& name);

} // namespace layout
