#pragma once
#include "platform/xml.h"
#include "properties/picker_protocol.h"
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the link, target, action and result-show pickers share: a tree of pages and
// their components, the page files read through the project file's safe names, the
// caller's name and form, and the OK / Cancel pair.
class TPickerPageTree : public QDialog {
    Q_OBJECT
public:
    explicit TPickerPageTree(QWidget* parent);

    QString callerName;           // set by the opener before showing
    QWidget* callerForm = nullptr; // the editor that opened it; the sheet when null

    QTreeWidget* TreeView = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Node tags: page nodes carry the page id, component nodes a negative kind.
    static int tagOf(const QTreeWidgetItem* node);
    static QTreeWidgetItem* newNode(const QString& text, int tag);

protected:
    platform::XmlDocument pageScratch; // other pages' files

    // The main window's page tree: same nodes, order, texts and ids.
    void copyPageTree();
    // The first node in tree order with this tag.
    QTreeWidgetItem* nodeByTag(int tag) const;
    static QTreeWidgetItem* childByText(QTreeWidgetItem* parent, const QString& text);
    // The current tab's page id, -1 without a tab.
    static int currentPageId();
    static QString currentPageCaption();

    // Each page of the project file in document order with its id and name.
    void forEachPage(const std::function<void(int id, const QString& name)>& visit) const;
    // Loads a page's file into pageScratch by its id; false (and logged) when the project
    // names no safe file for it or the file cannot be read.
    bool loadPage(int id);
    // Each component entry (as many as nameList names) of the loaded page or the current one.
    static void forEachEntry(platform::XmlDocument& doc,
                             const std::function<void(const QString& type, const QString& htmlId, const platform::XmlNode& entry)>& visit);

    // Identifier of a component and component by identifier, on the current page or on page `id`.
    QString htmlIdOf(int pageId, const QString& name);
    QString nameByHtmlId(int pageId, const QString& htmlId);

    // Root for the current page with the acting or showing components of it and of the pages
    // its page-components holders show (action and result-show pickers).
    void fillEmbeddedTree(const std::function<bool(const QString& type)>& accepts);

    const pickers::ProtocolRow* row(pickers::Picker picker) const { return pickers::findRow(picker, callerName); }
    QString currentValue(pickers::Picker picker) const;
    void writeBack(pickers::Picker picker, const QString& display, const QString& value);
    // Mark and save after a confirmation, then close.
    void finish();

    void makeButtons(int okX, int okY, int cancelX, int cancelY);
};

namespace picker_detail {
// The `want` text of the first component entry whose `by` element holds `key`; never adds elements.
QString entryLookup(platform::XmlDocument& doc, const QString& by, const QString& key, const QString& want);
} // namespace picker_detail
