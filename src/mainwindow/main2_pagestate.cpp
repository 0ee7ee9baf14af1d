#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/guarded.h"

// The least of page saving that the page checks, the generation order and the centred
// panels need: the written/saved flags of the current tab and the write of its page
// file. Undo snapshots, table flushing and the save buttons come with page saving.

namespace {

bool tabOpen(const TFormMain& m) { return m.currentTab >= 0 && m.currentTab < m.tabPageFiles.size(); }

void setFlag(QStringList& list, int index, const QString& value)
{
    if (index >= 0 && index < list.size())
        list[index] = value;
}

} // namespace

QString docread::currentPageFile()
{
    if (!tabOpen(*FormMain))
        throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(FormMain->currentTab));
    return FormMain->projectDir + QStringLiteral("pages\\") + FormMain->tabPageFiles[FormMain->currentTab];
}

void TFormMain::markModified()
{
    setFlag(tabWritten, currentTab, QStringLiteral("false"));
    setFlag(tabSaved, currentTab, QStringLiteral("false"));
}

void TFormMain::savePage(const QString& mode)
{
    Q_UNUSED(mode);
    guarded(207, [&] {
        if (!tabOpen(*this) || tabWritten.value(currentTab) == QLatin1String("true"))
            return;
        pageDocument().saveToFile(docread::currentPageFile());
        setFlag(tabWritten, currentTab, QStringLiteral("true"));
    });
}

void TFormMain::resetAndReloadPage()
{
    reloadPageForm();
}
