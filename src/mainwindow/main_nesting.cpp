#include "generator/bootstrap/UnitCreate2.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"

// Kind predicates and the framework's nesting rules.

bool TFormMain::isFrameSet(const QString& className) const
{
    const kinds::KindInfo* info = kinds::byClass(className);
    return info && info->frames > 0;
}

bool TFormMain::isFrameAll(const QString& className) const
{
    return kinds::hasCanvasFlag(className, kinds::canvas::FrameHolder);
}

bool TFormMain::isAction(const QString& className) const
{
    return kinds::hasCanvasFlag(className, kinds::canvas::Action);
}

bool TFormMain::isShowResult(const QString& className) const
{
    return kinds::hasCanvasFlag(className, kinds::canvas::ShowResult);
}

bool TFormMain::isTabIndex(const QString& className) const
{
    return kinds::hasCanvasFlag(className, kinds::canvas::TabIndex);
}

namespace {

enum class Target {
    NotIn, // refused unless the target class is in the list
    In,    // refused when the target class is in the list
    Any,   // refused whatever the target
};

struct NestingRule {
    const char* frameworks; // nullptr: every framework
    const char* children;
    Target test;
    const char* targets;
    bool dropOnly;
};

constexpr const char* kPopups = "TJPopPanel, TJSideSlip, TJMenuPop, TJTimeSelect, TJListSelect";

// Each rule that matches refuses; none lifts a refusal.
constexpr NestingRule kRules[] = {
    {"html5,Jquery", "TJRegion", Target::NotIn, "TJContainer,TJRegion", false},
    {"html5,Jquery", "TJSeparator", Target::NotIn, "TJToolbar", false},
    {"Mobile_Html5_MUI", "TJLinkAarrow", Target::NotIn, "TJList", false},
    {"Mobile_Html5_MUI", kPopups, Target::NotIn, "jFormRoot", false},
    {"Mobile_Html5_MUI", "TJTabControl, TJNavigation", Target::In, "TJTabControl", false},
    {"Bootstrap", kPopups, Target::NotIn, "jFormRoot", false},
    {"Ext4.1", "TJViewport", Target::NotIn, "jFormRoot", false},
    {"Ext4.1", "TJExtMenuH,TJSeparator", Target::NotIn, "TJToolbar", false},
    {"Ext4.1", "TJDialog,TJExtPanel,TJExtForm,TJGroupBox,TJViewport,TJTabControl,TJToolbar", Target::In, "TJToolbar",
     false},
    {nullptr, "TJDialog", Target::NotIn, "jFormRoot,TJViewport", false},
    {nullptr, "TJHotRectangle,TJHotOval", Target::Any, "", true},
};

} // namespace

bool TFormMain::canDrop(const QString& childKind, const QString& targetClass, const QString& mode,
                        const QString& targetName) const
{
    Q_UNUSED(targetName); // every caller passes it; the rules look at classes only
    // A frame shows its linked page and the loader builds nothing inside it: what
    // was dropped there would vanish from the canvas while staying in the file.
    if (isFrameSet(targetClass))
        return false;
    for (const NestingRule& rule : kRules) {
        if (rule.frameworks && !isJsFrame(QLatin1String(rule.frameworks)))
            continue;
        if (rule.dropOnly && mode != QLatin1String("drop"))
            continue;
        if (!TFormCreate2::nameInList(childKind, QLatin1String(rule.children)))
            continue;
        const bool listed = TFormCreate2::nameInList(targetClass, QLatin1String(rule.targets));
        if (rule.test == Target::Any || (rule.test == Target::NotIn && !listed) || (rule.test == Target::In && listed))
            return false;
    }
    return true;
}
