#pragma once
#include "generator/sitegen_page.h"
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

// A page's summary (PageIndex::keepSummary) read straight from the file's bytes, without
// building its document: only the texts a summary keeps are taken, the rest is checked and
// passed over. The scan handles the markup designers' pages are made of; anything else it
// declines, and the page is then read whole (which also gives a damaged page its error).
namespace sitegen {

struct ScannedSummary {
    QList<Comp> comps; // name, type, pareant, htmlId, style and index; no element texts
    std::vector<quint32> idKeys;
    QHash<QString, int> kinds;
    QHash<QString, QString> settings;
    // Per component, where its PageIndex::kSummaryElements texts begin in `kept`, in that
    // order; -1 for a component holding none of those elements.
    std::vector<qsizetype> keptAt;
    std::vector<QString> kept;

    const QString* keptOf(int index) const
    {
        const qsizetype at = keptAt[size_t(index)];
        return at < 0 ? nullptr : &kept[size_t(at)];
    }
};

// The summary of the page at `path`, exactly as reading the whole document and keeping its
// summary gives it; false where the scan cannot tell (the file unreadable, a form of markup
// it does not handle, or a page the whole read would refuse), `out` then undefined.
// Where `bytes` is given, a scan that succeeds leaves the file's bytes there, as read.
bool scanSummaryFile(const QString& path, ScannedSummary& out, QByteArray* bytes = nullptr);

// While one lives on a thread, PageIndex::loadSummaryFromFile there reads every page whole,
// so that the two readings can be compared.
class WholeSummaryReads {
public:
    WholeSummaryReads();
    ~WholeSummaryReads();
    WholeSummaryReads(const WholeSummaryReads&) = delete;
    WholeSummaryReads& operator=(const WholeSummaryReads&) = delete;
    static bool active();
};

} // namespace sitegen
