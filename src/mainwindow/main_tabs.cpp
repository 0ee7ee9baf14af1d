/*
 * Opens, switches, closes and scrolls the page tabs. The per-tab lists share one index, and the
 * controls, forms and documents behind a tab are found by the names stored in them. A change of
 * tab sets previousTab and currentTab first; switchTab then repaints both tabs, scrolls the strip
 * and calls restoreTabView, which makes the tab's form, document and selection the active ones.
 * Opening a new page fills the lists, draws the tab and loads the document, while closing saves or
 * reverts the page, frees its objects, drops its list entries and ends in switchTab.
 */
#include "cloud/UnitCloudSync.h"
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "mainwindow/main_pageentries.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

// Every open page is a tab: a page form on PanelPage, a page document and one entry in
// each per-tab list. The strip above the canvas draws one label, top line and close
// image per tab.

namespace {

// TColor keeps blue in the high byte: 0xF0DFD9 is blue F0, green DF and red D9, the reverse of the
// HTML order.
constexpr platform::TColor kCurrentTabColor = 0xF0DFD9; // #D9DFF0
constexpr platform::TColor kOtherTabColor = 0xF0F0F0;

// Two neighbouring tabs share one picture, so it depends on which of them is current. With tabs 0
// to 2 and tab 1 current, the strip shows kBegin, then kMiddleBeforeCurrent after tab 0,
// kMiddleAfterCurrent after tab 1 and kEnd after tab 2.
const QString kBegin = QStringLiteral("tabsheetbegin.bmp");
const QString kBeginCurrent = QStringLiteral("tabsheetbeginW.bmp");
const QString kMiddle = QStringLiteral("tabsheetmiddle.bmp");
const QString kMiddleBeforeCurrent = QStringLiteral("tabsheetmiddleGW.bmp");
const QString kMiddleAfterCurrent = QStringLiteral("tabsheetmiddleWG.bmp");
const QString kEnd = QStringLiteral("tabsheetend.bmp");
const QString kEndCurrent = QStringLiteral("tabsheetendW.bmp");

// The strip's pictures are few and drawn on every switch: read each file once.
QPixmap stripPicture(const QString& appPath, const QString& file)
{
    // Keyed by the full path and kept until the program ends, so a picture file changed on disk
    // meanwhile is not read again.
    static QHash<QString, QPixmap> cache;
    const QString path = appPath + QStringLiteral("images\\") + file;
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QPixmap picture;
    // A picture that cannot be read is not cached, so the next call tries the file again.
    if (!platform::fs::fileExists(path) || !picture.load(platform::fs::native(path)))
        throw platform::EFileError(QStringLiteral("cannot read the picture '%1'").arg(path));
    cache.insert(path, picture);
    return picture;
}

// A tab's label: its caption on the tab colour; a click makes the tab current, a
// double click toggles the whole-page view.
class TabLabel : public platform::TControl {
public:
    using TControl::TControl;
    // Code that asks for the class name sees "TLabel"; the lookups in here go by the C++ type
    // through dynamic_cast instead.
    QString className() const override { return QStringLiteral("TLabel"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), platform::toQColor(Color()));
        p.setPen(platform::toQColor(FontColor()));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, Caption());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Releasing the button outside the label cancels the click. The second release of a double
        // click lands here too, but by then the tab is current, so switchTab finds both tab
        // numbers equal and returns.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && FormMain)
            FormMain->tabLabelClick(this);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && FormMain)
            FormMain->tabLabelDblClick();
    }
};

// A picture that takes its picture's size; the image after each tab closes it.
class TabImage : public platform::TControl {
public:
    // The flag is false for the picture at the start of the strip, which belongs to no tab and
    // ignores clicks, and true for the image after each tab.
    TabImage(platform::Owner* owner, QWidget* parent, bool closes) : TControl(owner, parent), m_closes(closes) {}
    QString className() const override { return QStringLiteral("TImage"); }

    void setPicture(const QString& appPath, const QString& file)
    {
        // Loaded first, because this can throw: the control then keeps its old picture and size. A
        // different picture can change the width, so positions to the right of it have to be read
        // again afterwards.
        m_picture = stripPicture(appPath, file);
        setProperty("picture", file);
        setBounds(Left(), Top(), m_picture.width(), m_picture.height());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!m_closes || e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || !FormMain)
            return;
        // Closing frees this image: leave its event handler first.
        QPointer<QObject> self(this);
        // If the image is freed before the timer fires, for example by an earlier queued click on
        // it, the guarded pointer is null and no second close is tried.
        QTimer::singleShot(0, FormMain, [self] {
            if (self && FormMain)
                FormMain->tabCloseClick(self);
        });
    }

private:
    QPixmap m_picture;
    bool m_closes;
};

// The one-pixel line along a tab's top.
class TabBevel : public platform::TControl {
public:
    using TControl::TControl;
    QString className() const override { return QStringLiteral("TBevel"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    }
};

// The strip lives in the window's panes; without them there is no tab to draw.
void requireStrip(const TFormMain& m)
{
    if (!m.PanelTabSheet || !m.PanelTabControlButton || !m.PanelTabControl)
        throw platform::EAccessError(QStringLiteral("the window has no tab strip"));
}

void checkTab(const TFormMain& m, int tab)
{
    // The length of tabPageIds stands for all per-tab lists, which is right only while they grow
    // and shrink together.
    if (tab < 0 || tab >= m.tabPageIds.size())
        throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(tab));
}

template <class T>
T* named(const TFormMain& m, const QString& name)
{
    // A missing control and one of another class end the same way, in an exception, so callers can
    // use the result without a test.
    auto* control = dynamic_cast<T*>(m.findComponent(name));
    if (!control)
        throw platform::EAccessError(QStringLiteral("no control '%1'").arg(name));
    return control;
}

// The index must be in range, since at() does not check it in release builds; callers run checkTab
// or loop over the list.
TabLabel* labelOf(const TFormMain& m, int tab) { return named<TabLabel>(m, m.tabLabelNames.at(tab)); }
TabImage* closeImageOf(const TFormMain& m, int tab) { return named<TabImage>(m, m.tabCloseImageNames.at(tab)); }
TabImage* stripBegin(const TFormMain& m)
{
    // The start picture belongs to no tab, so it is held by a pointer and not by a name in the
    // lists.
    auto* begin = dynamic_cast<TabImage*>(m.tabStripBegin);
    if (!begin)
        throw platform::EAccessError(QStringLiteral("the tab strip has no start"));
    return begin;
}

// The picture in front of a tab: the strip start for the first, else the close image
// of the tab before it.
void setPictureBefore(TFormMain& m, int tab, const QString& firstFile, const QString& otherFile)
{
    if (tab == 0)
        stripBegin(m)->setPicture(m.appPath, firstFile);
    else
        closeImageOf(m, tab - 1)->setPicture(m.appPath, otherFile);
}

// The first pixel after the widget, one more than QRect::right() gives: x 10 and width 30 make 40,
// where the next control can start.
int right(const QWidget* w) { return w->x() + w->width(); }

QStringList selectionLines(const QString& text)
{
    // One component name per line; lines that are empty after trimming are dropped.
    QStringList names;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = TFormFunction::trimmed(line);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace

// ---- per-tab objects ----

platform::XmlDocument* TFormMain::tabDocument(int tab) const
{
    // Null means a bad index, a missing object or one of another class. The result points into the
    // holder, so it must not be kept beyond freePageDocument for that tab.
    if (tab < 0 || tab >= tabDocNames.size())
        return nullptr;
    auto* holder = dynamic_cast<PageDocument*>(findComponent(tabDocNames[tab]));
    return holder ? &holder->document : nullptr;
}

platform::TForm* TFormMain::tabForm(int tab) const
{
    if (tab < 0 || tab >= tabFormNames.size())
        return nullptr;
    return qobject_cast<platform::TForm*>(findComponent(tabFormNames[tab]));
}

// ---- opening ----

int pageentries::tabOf(const TFormMain& m, int id, const QString& file)
{
    // Both the id and the file must match. A stored id that is no number matches nothing.
    for (int i = 0; i < m.tabPageIds.size(); ++i) {
        int n = 0;
        if (TFormFunction::strToInt(m.tabPageIds[i], n) && n == id && m.tabPageFiles.value(i) == file)
            return i;
    }
    return -1;
}

void TFormMain::openPageTab(int id, const QString& file, const QString& caption)
{
    guarded(90, [&] {
        const int open = pageentries::tabOf(*this, id, file);
        if (open >= 0) {
            // switchTab works from the difference between these two, so both must be set before
            // the call.
            previousTab = currentTab;
            currentTab = open;
            switchTab();
        } else {
            // The name comes from the project file: it must name a file in "pages".
            if (!platform::fs::isBareName(file))
                throw platform::EPathError(QStringLiteral("page file '%1' leaves the pages folder").arg(file));
            // The tab strip and the undo snapshots know a page by its id: a second page
            // with the same id waits until the first one's tab is closed.
            if (tabPageIds.contains(QString::number(id))) {
                platform::ui::message(getLangText(QStringLiteral("页面编号重复，请先关闭同编号的页面："), 0)
                                      + QString::number(id));
                throw platform::EAccessError(
                    QStringLiteral("page %1 (%2): another page with this id is open").arg(id).arg(file));
            }
            // Read the file before a tab exists: a page that cannot be read, or another
            // XML file under a page's name, opens nothing, so nothing is ever saved into it.
            const QString path = projectDir + QStringLiteral("pages\\") + file;
            {
                // Serves as a test only and is thrown away. The tab's own document is read again
                // further down, after repairPageFile has had its turn.
                platform::XmlDocument probe;
                try {
                    probe.loadFromFile(path);
                } catch (const platform::ETarvik& e) {
                    platform::ui::message(getLangText(QStringLiteral("页面文件无法读取："), 0) + file
                                          + QStringLiteral("\r\n") + e.message());
                    // Rethrown so that nothing below runs: no list has grown yet and no form
                    // exists.
                    throw;
                }
                if (probe.documentElement().nodeName() != QLatin1String("page")) {
                    platform::ui::message(getLangText(QStringLiteral("不是页面文件："), 0) + file);
                    throw platform::EXmlError(QStringLiteral("'%1' is no page document (root '%2')")
                                                  .arg(path, probe.documentElement().nodeName()));
                }
            }
            previousTab = currentTab;
            // Form and document share a number, so it must be free for both: with jForm1 and
            // XMLDocument2 taken, the new pair gets 3.
            int n = 1;
            while (findComponent(QStringLiteral("jForm%1").arg(n)) || findComponent(QStringLiteral("XMLDocument%1").arg(n)))
                ++n;
            const QString formName = QStringLiteral("jForm%1").arg(n);
            const QString docName = QStringLiteral("XMLDocument%1").arg(n);

            for (int i = 0; i < tabFormNames.size(); ++i)
                if (platform::TForm* other = tabForm(i))
                    other->hide();
            currentPageForm = newPageForm(formName);

            // All thirteen lists must grow together, as one index serves them all, and before
            // addTabButton, which takes the tab count and the caption from them. closePageTab
            // removes from the same thirteen.
            tabPageIds.append(QString::number(id));
            tabCaptions.append(caption);
            tabPageFiles.append(file);
            tabDocNames.append(docName);
            tabFormNames.append(formName);
            tabSelections.append(QString());
            tabWritten.append(QStringLiteral("true"));
            tabSaved.append(QStringLiteral("true"));
            tabUndoPos.append(QStringLiteral("0"));
            tabSavedSnapshot.append(QStringLiteral("1"));
            // These names come from the page id, so id 7 gives tabControlLabel7. addTabButton
            // builds the same names for the controls, and the two must stay in step or the lookups
            // fail.
            tabLabelNames.append(QStringLiteral("tabControlLabel%1").arg(id));
            tabBevelNames.append(QStringLiteral("tabControlBevel%1").arg(id));
            tabCloseImageNames.append(QStringLiteral("tabControlImage%1").arg(id));
            currentTab = static_cast<int>(tabPageIds.size()) - 1;
            // These lists describe the current page only, so the names of the page shown before
            // must go.
            selectedNames.clear();
            selectedTops.clear();
            selectedLefts.clear();

            addTabButton(id);

            // The document first: a failed repair must not leave another tab's
            // document current for this page.
            auto* holder = new PageDocument(this);
            // tabDocument finds the holder by this name, which must equal the entry added to
            // tabDocNames above.
            holder->setObjectName(docName);
            insertComponent(holder);
            XMLDocumentPage = &holder->document;
            if (FormMain2)
                FormMain2->repairPageFile(file);
            holder->document.loadFromFile(path);

            if (FormMainFuLoadPage)
                FormMainFuLoadPage->loadPage(formName, QStringLiteral("redo"));
            // What "No" at the close brings back until the user saves.
            keepSavedCopy(currentTab);

            // The markers are looked up under a name built from the page file's name;
            // restoreTabView builds it in the same way, so change both together.
            const QString base = TFormFunction::nthField(file, QLatin1Char('.'), 1);
            pageWidthMarker = getComponent(base + QStringLiteral("PageWidthSigns"));
            pageHeightMarker = getComponent(base + QStringLiteral("PageHeightSigns"));
            const QString colour =
                TFormFunction::trimmed(holder->document.documentElement().child(QStringLiteral("backgroundColor")).text());
            // A page without a background colour in its document is white.
            currentPageForm->setColor(colour.isEmpty() ? platform::clWhite : TFormFunction::htmlColorToColor(colour));
            loadPageBackground();
            ensurePageScrollBars();
            if (FormLayout)
                FormLayout->bringEdgeLinesToFront();
            showPropertyPanel();
            updateEditCommands();
            RefreshComponentList();
        }
        // From here on the steps apply to both cases, a page just opened and one whose tab was
        // open already.
        bringOverlaysToFront();
        if (FormLayout)
            FormLayout->relayoutPage();
        updatePageMarkers();
    });
}

void TFormMain::addTabButton(int id)
{
    guarded(98, [&] {
        requireStrip(*this);
        // The lists already contain the new tab, so its index is count - 1 and the tab before it
        // is count - 2.
        const int count = static_cast<int>(tabPageIds.size());
        if (count == 1) {
            // Created once and then kept: closing the last tab merely hides it, and the next first
            // tab shows it again.
            if (!tabStripBegin) {
                auto* begin = new TabImage(nullptr, PanelTabSheet, false);
                begin->setObjectName(QStringLiteral("tabStripBegin"));
                tabStripBegin = begin;
            }
            auto* begin = stripBegin(*this);
            begin->setPicture(appPath, kBeginCurrent);
            begin->setBounds(0, 1, begin->Width(), begin->Height());
            begin->show();
            tabStripEnd = right(begin);
        } else {
            // Skipped when there was no earlier tab; otherwise the tab that was current goes back
            // to the plain colours and pictures.
            if (previousTab >= 0 && previousTab < count - 1) {
                setPictureBefore(*this, previousTab, kBegin, kMiddle);
                labelOf(*this, previousTab)->setColor(kOtherTabColor);
                closeImageOf(*this, previousTab)->setPicture(appPath, kMiddle);
            }
            // Must follow the repaint above: if the previous tab is the one directly before the
            // new tab, its image was just set to kMiddle and gets its final picture here.
            closeImageOf(*this, count - 2)->setPicture(appPath, kMiddleBeforeCurrent);
        }

        auto* label = new TabLabel(this, PanelTabSheet);
        label->setName(QStringLiteral("tabControlLabel%1").arg(id));
        label->setCaption(QLatin1Char(' ') + tabCaptions.value(count - 1));
        label->setColor(kCurrentTabColor);
        label->setHint(getLangText(QStringLiteral("双击放大缩小"), 10118));
        label->setToolTip(label->Hint());
        // The label is as wide as its text, and tabStripEnd moves along with each part. With a
        // strip end of 100, a text of 60 and an image of 20 pixels, the label starts at 100, the
        // image at 160 and the new strip end is 180.
        label->setBounds(tabStripEnd, 2, label->fontMetrics().horizontalAdvance(label->Caption()), 22);

        auto* bevel = new TabBevel(this, PanelTabSheet);
        bevel->setName(QStringLiteral("tabControlBevel%1").arg(id));
        bevel->setBounds(tabStripEnd, 1, label->Width(), 1);

        tabStripEnd += label->Width();
        auto* image = new TabImage(this, PanelTabSheet, true);
        image->setName(QStringLiteral("tabControlImage%1").arg(id));
        image->setPicture(appPath, kEndCurrent);
        image->setBounds(tabStripEnd, 0, image->Width(), image->Height());
        image->setHint(getLangText(QStringLiteral("关闭页面"), 10010));
        image->setToolTip(image->Hint());
        tabStripEnd += image->Width();
        PanelTabSheet->resize(tabStripEnd, PanelTabSheet->height());

        // Moves the strip left until the new tab ends at the scroll buttons: with the buttons at
        // 300 and a strip end of 420, the strip goes to x -120.
        if (PanelTabControlButton->x() < tabStripEnd)
            PanelTabSheet->move(PanelTabControlButton->x() - tabStripEnd, PanelTabSheet->y());
        updateTabScrollButtons();
    });
}

void pageentries::relayoutTabCaption(TFormMain& m, int tab, const QString& caption)
{
    requireStrip(m);
    checkTab(m, tab);
    m.tabCaptions[tab] = caption;
    TabLabel* label = labelOf(m, tab);
    label->setCaption(caption);
    label->setBounds(label->Left(), 2, label->fontMetrics().horizontalAdvance(caption), 22);
    // Tabs before the renamed one keep their place. From it onwards x is where the next label
    // starts, so each tab takes up the change in width, and after the last image x is the new
    // strip end.
    int x = label->Left();
    for (int i = tab; i < m.tabLabelNames.size(); ++i) {
        TabLabel* each = labelOf(m, i);
        each->setLeft(x);
        if (auto* bevel = dynamic_cast<platform::TControl*>(m.findComponent(m.tabBevelNames.value(i))))
            bevel->setBounds(x, bevel->Top(), each->Width(), bevel->Height());
        TabImage* image = closeImageOf(m, i);
        image->setLeft(right(each));
        x = right(image);
    }
    m.tabStripEnd = x;
    m.PanelTabSheet->resize(m.tabStripEnd, m.PanelTabSheet->height());
    m.updateTabScrollButtons();
}

// ---- switching ----

void TFormMain::switchTab()
{
    guarded(97, [&] {
        requireStrip(*this);
        // Nothing to do when the tab is already current or none is left. closePageTab sets
        // previousTab to -1 to get past this test when the current index has not changed but now
        // means another tab.
        if (currentTab == previousTab || currentTab < 0)
            return;
        checkTab(*this, currentTab);
        const int last = static_cast<int>(tabPageIds.size()) - 1;
        // After a close previousTab is -1, and then there is no old tab to repaint.
        if (previousTab >= 0 && previousTab <= last) {
            setPictureBefore(*this, previousTab, kBegin, kMiddle);
            labelOf(*this, previousTab)->setColor(kOtherTabColor);
            closeImageOf(*this, previousTab)->setPicture(appPath, previousTab == last ? kEnd : kMiddle);
        }
        // The old tab is painted first because neighbours share a picture and the current tab must
        // win. Going from tab 1 to tab 2, the image after tab 1 becomes kMiddle above and
        // kMiddleBeforeCurrent here.
        setPictureBefore(*this, currentTab, kBeginCurrent, kMiddleBeforeCurrent);
        TabLabel* label = labelOf(*this, currentTab);
        label->setColor(kCurrentTabColor);
        TabImage* image = closeImageOf(*this, currentTab);
        if (currentTab == last) {
            image->setPicture(appPath, kEndCurrent);
            // The new end picture may differ in width from the one before, so the strip end is
            // measured again.
            tabStripEnd = right(image);
        } else {
            image->setPicture(appPath, kMiddleAfterCurrent);
        }

        // Scroll the strip so that the current tab shows.
        const int buttonLeft = PanelTabControlButton->x();
        // The strip's new position is worked out step by step and applied once. With the strip at
        // -250, a label at 200 and its image ending at 260, the label starts 50 pixels out of
        // view, so left becomes 1 - 200 = -199.
        int left = PanelTabSheet->x();
        if (left + label->x() < 0)
            left = (currentTab == 0 ? 4 : 1) - label->x();
        if (left + right(image) > buttonLeft)
            left = buttonLeft - right(image);
        // Leaves no gap before the buttons while tabs are hidden on the left. For a short strip
        // this overshoots, so the next test brings it back to 0: an end of 120 and buttons at 300
        // give 180, then 0.
        if (left + tabStripEnd < buttonLeft)
            left = buttonLeft - tabStripEnd;
        if (left > 0)
            left = 0;
        PanelTabSheet->move(left, PanelTabSheet->y());

        updateTabScrollButtons();
        restoreTabView();
        updateEditCommands();
    });
}

void TFormMain::restoreTabView()
{
    guarded(71, [&] {
        checkTab(*this, currentTab);
        platform::TForm* form = tabForm(currentTab);
        for (int i = 0; i < tabFormNames.size(); ++i)
            if (platform::TForm* other = tabForm(i); other && other != form)
                other->hide();
        // The other forms are hidden by now, so a tab without a form stops here with no page
        // showing, not with the wrong one.
        if (!form)
            throw platform::EAccessError(QStringLiteral("tab %1 has no page form").arg(currentTab));
        form->show();
        currentPageForm = form;

        const QString base = TFormFunction::nthField(tabPageFiles.value(currentTab), QLatin1Char('.'), 1);
        pageWidthMarker = getComponent(base + QStringLiteral("PageWidthSigns"));
        pageHeightMarker = getComponent(base + QStringLiteral("PageHeightSigns"));
        XMLDocumentPage = tabDocument(currentTab);
        loadPageBackground();

        // Linked pages may have changed while another tab was current.
        if (FormMainFuLoadPage && XMLDocumentPage && !XMLDocumentPage->isEmpty()) {
            // A document without a "componet" element gives a null node, which the loop treats as
            // an empty list.
            const platform::XmlNode componet = XMLDocumentPage->documentElement().findChild(QStringLiteral("componet"));
            for (const platform::XmlNode& entry : componet.isNull() ? QList<platform::XmlNode>() : componet.children()) {
                const QString type = platform::childTextOf(entry, QStringLiteral("type"));
                const QString name = platform::childTextOf(entry, QStringLiteral("name"));
                if (const int frames = framesetFrameCount(type); frames > 0) {
                    // Frames count from 1: a frameset "f" with two frames loads PanelLink1 into
                    // f_panel1 and PanelLink2 into f_panel2. An empty link or a missing panel is
                    // skipped.
                    for (int k = 1; k <= frames; ++k) {
                        const QString link = platform::childTextOf(entry, QStringLiteral("PanelLink%1").arg(k));
                        QWidget* holder = getComponent(name + QStringLiteral("_panel%1").arg(k));
                        if (!link.isEmpty() && holder)
                            FormMainFuLoadPage->loadFrame(link, holder);
                    }
                } else if (type == QLatin1String("TJIframe") || type == QLatin1String("TJPageComponents")) {
                    const QString link = platform::childTextOf(entry, QStringLiteral("PanelLink"));
                    // These types have one link, and the component itself is the holder.
                    QWidget* holder = getComponent(name);
                    if (!link.isEmpty() && holder)
                        FormMainFuLoadPage->loadFrame(link, holder);
                }
            }
        }

        // The tab's own selection, also when it has none: names of another page must
        // not stay selected here.
        selectedNames.clear();
        selectedTops.clear();
        selectedLefts.clear();
        QWidget* single = nullptr;
        for (const QString& name : selectionLines(tabSelections.value(currentTab))) {
            QWidget* component = getComponent(name);
            // A stored name whose component is gone, or that occurs twice, is dropped, so the
            // lists hold only components that exist, each once.
            if (!component || selectedNames.contains(name))
                continue;
            single = component;
            selectedNames.append(name);
            // Positions are kept as text under the same index as the name, so the three lists must
            // be filled together.
            selectedTops.append(QString::number(component->y()));
            selectedLefts.append(QString::number(component->x()));
        }
        // With exactly one name left, the pointer kept in the loop is that component.
        if (selectedNames.size() == 1) {
            selectComponent(single);
        } else if (selectedNames.isEmpty()) {
            showPropertyPanel();
        } else {
            showMultiSelection();
            showPropertyPanel();
        }

        ensurePageScrollBars();
        RefreshComponentList();
        updatePageMarkers();
        showPageTerminal();
    });
}

// ---- closing ----

void TFormMain::closePageTab(int index, const QString& mode)
{
    guarded(104, [&] {
        checkTab(*this, index);
        platform::TForm* form = tabForm(index);
        currentPageForm = form;
        if (tabSaved.value(index) != QLatin1String("true")) {
            // A mode that is not empty saves without asking. The close image and closeAllPageTabs
            // pass an empty one, so there the user decides for each unsaved page.
            const bool save = !mode.isEmpty()
                              || platform::ui::confirm(getLangText(QStringLiteral("是否保存页面："), 10119) + QLatin1Char('"')
                                                       + tabCaptions.value(index) + QStringLiteral("\"?"));
            if (save) {
                if (FormCloudSync)
                    FormCloudSync->markPagesUpdated(tabPageIds.value(index));
                // The document receives the grids of tables and data grids only through these
                // calls, so they must come before saveToFile. They write to the documents of all
                // open tabs, not just this one.
                flushTables();
                flushDataGrids();
                platform::XmlDocument* doc = tabDocument(index);
                if (!doc)
                    throw platform::EAccessError(QStringLiteral("tab %1 has no page document").arg(index));
                // A page that never loaded has nothing to write over its file.
                if (!doc->isEmpty())
                    doc->saveToFile(pageFilePath(index));
            } else {
                revertToSaved(index);
            }
        }

        if (form) {
            // Cleared before the form is freed, so that nothing run by the deletion finds a form
            // that is going away.
            currentPageForm = nullptr;
            freeObject(form);
        }
        // Goes by the index, so it has to run while the lists still contain this tab.
        deleteTabSnapshots(index);

        const int count = static_cast<int>(tabPageIds.size());
        // Left edge of the closed tab, read before its label is freed; the tabs after it move up
        // to this point one by one.
        int x = 0;
        if (QObject* label = findComponent(tabLabelNames.value(index))) {
            x = static_cast<QWidget*>(label)->x();
            freeObject(label);
        }
        freeObject(findComponent(tabBevelNames.value(index)));
        freeObject(findComponent(tabCloseImageNames.value(index)));
        // If the last tab goes, the one before it now ends the strip. switchTab replaces the
        // picture again if that tab becomes current.
        if (index == count - 1 && count > 1)
            closeImageOf(*this, index - 1)->setPicture(appPath, kEnd);
        for (int i = index + 1; i < count; ++i) {
            TabLabel* label = labelOf(*this, i);
            label->setLeft(x);
            if (auto* bevel = dynamic_cast<platform::TControl*>(findComponent(tabBevelNames[i])))
                bevel->setLeft(x);
            TabImage* image = closeImageOf(*this, i);
            image->setLeft(right(label));
            x = right(image);
        }
        tabStripEnd = x;
        if (PanelTabSheet && PanelTabControl)
            PanelTabSheet->resize(qMax(tabStripEnd, PanelTabControl->width()), PanelTabSheet->height());

        // No old tab is left to repaint, and the difference from currentTab makes switchTab
        // restore the view even if the number stays the same.
        previousTab = -1;
        // Keeps the same page current where possible. With four tabs and tab 2 current, closing
        // tab 0 makes it 1; closing tab 2 itself leaves 2, now the tab that followed it; with tab
        // 3 current, closing tab 3 gives 2.
        if (index < currentTab)
            --currentTab;
        if (currentTab + 1 == count)
            currentTab = count - 2;
        if (count == 1) {
            currentTab = -1;
            if (tabStripBegin)
                tabStripBegin->hide();
        }

        platform::XmlDocument* closedDoc = tabDocument(index);
        // Compared and cleared before the document is freed, so the pointer does not outlive it.
        if (XMLDocumentPage == closedDoc)
            XMLDocumentPage = nullptr;
        freePageDocument(index);
        // Comes after all lookups by index, since from here on the index means the tab that
        // followed the closed one.
        for (QStringList* list : {&tabPageIds, &tabCaptions, &tabPageFiles, &tabDocNames, &tabFormNames, &tabSelections,
                                  &tabWritten, &tabSaved, &tabUndoPos, &tabSavedSnapshot, &tabLabelNames, &tabBevelNames,
                                  &tabCloseImageNames})
            if (index < list->size())
                list->removeAt(index);
        selectedNames.clear();
        selectedTops.clear();
        selectedLefts.clear();

        // With no tab left currentTab is -1 as well and this returns at once, which is why the
        // page pointers are cleared separately below.
        switchTab();
        if (tabPageIds.isEmpty()) {
            currentPageForm = nullptr;
            XMLDocumentPage = nullptr;
            pageWidthMarker = nullptr;
            pageHeightMarker = nullptr;
            showPropertyPanel();
            if (projectOpen)
                enableProjectCommands(); // the commands of an open project without pages
        }
        removePageScrollBars();
        pageTreeShow();
        updateScreenSizeCombo();
    });
}

void TFormMain::closeAllPageTabs()
{
    // From last to first, because removing a tab shifts only the indexes after it.
    for (int i = static_cast<int>(tabPageIds.size()) - 1; i >= 0; --i)
        closePageTab(i, QString());
}

// ---- strip events ----

void TFormMain::tabLabelClick(QObject* label)
{
    guarded(102, [&] {
        // A null or unknown label gives -1, which checkTab rejects before the current tab is
        // touched.
        const int index = label ? tabLabelNames.indexOf(label->objectName()) : -1;
        checkTab(*this, index);
        previousTab = currentTab;
        currentTab = index;
        switchTab();
    });
}

void TFormMain::tabCloseClick(QObject* image)
{
    guarded(101, [&] {
        const int index = image ? tabCloseImageNames.indexOf(image->objectName()) : -1;
        checkTab(*this, index);
        closePageTab(index, QString());
    });
}

void TFormMain::tabLabelDblClick()
{
    toggleWholePage();
}

void TFormMain::scrollTabsLeft()
{
    guarded(99, [&] {
        requireStrip(*this);
        if (PanelTabSheet->x() >= 0 || tabPageIds.isEmpty())
            return;
        // Picks the last tab that starts at or before the visible edge. With the strip at -150 and
        // labels at 20, 100 and 200 that is the second, and the strip moves to 1 - 100 = -99. The
        // one pixel matters: on the next click that label starts past the edge at 99, so the tab
        // before it is chosen.
        const int visibleStart = -PanelTabSheet->x();
        int tab = 0;
        for (int i = 0; i < tabLabelNames.size(); ++i)
            if (labelOf(*this, i)->x() <= visibleStart)
                tab = i;
        PanelTabSheet->move((tab == 0 ? 4 : 1) - labelOf(*this, tab)->x(), PanelTabSheet->y());
        updateTabScrollButtons();
    });
}

void TFormMain::scrollTabsRight()
{
    guarded(100, [&] {
        requireStrip(*this);
        const int buttonLeft = PanelTabControlButton->x();
        if (PanelTabSheet->x() + tabStripEnd <= buttonLeft)
            return;
        for (int i = 0; i < tabCloseImageNames.size(); ++i) {
            TabImage* image = closeImageOf(*this, i);
            // The first tab that ends beyond the buttons is moved to end right at them: with
            // images ending at 180, 290 and 400, buttons at 300 and the strip at 0, the strip goes
            // to -100.
            if (PanelTabSheet->x() + right(image) > buttonLeft) {
                PanelTabSheet->move(buttonLeft - right(image), PanelTabSheet->y());
                break;
            }
        }
        updateTabScrollButtons();
    });
}

// ---- pages by the tree and by id ----

void TFormMain::openSelectedPage()
{
    guarded(103, [&] {
        QTreeWidgetItem* node = TreeView ? TreeView->currentItem() : nullptr;
        if (!node)
            return;
        const int id = pageIdOf(node);
        const QString file = pageentries::fileOf(*this, node);
        // A tree node without a page file has nothing to open.
        if (file.isEmpty())
            return;
        openPageTab(id, file, node->text(0));
        if (currentPageForm)
            currentPageForm->move(0, 0);
        updatePageScrollBars();
        updateScreenSizeCombo();
    });
}

platform::XmlDocument* TFormMain::getPageDocument(int id)
{
    return guarded(73, static_cast<platform::XmlDocument*>(nullptr), [&]() -> platform::XmlDocument* {
        if (pageEntry(id).isNull())
            return nullptr;
        // An open page gives its tab's own document, so the caller sees edits that are not saved
        // yet and any change made goes into the open page.
        const int open = tabPageIds.indexOf(QString::number(id));
        if (open >= 0)
            return tabDocument(open);
        const QString file = pageFileOf(id);
        if (file.isEmpty())
            return nullptr;
        // A reference into the map: an unknown id gets a null entry, which is filled here. The
        // holder is reused but read from disk on every call, so a later call for the same id
        // replaces the content behind a pointer returned earlier.
        PageDocument*& holder = closedPageDocuments[id];
        if (!holder)
            holder = new PageDocument(this);
        holder->document.loadFromFile(projectDir + QStringLiteral("pages\\") + file);
        return &holder->document;
    });
}
