#pragma once
#include <QObject>
#include <QString>
#include <QList>

class QWidget;
namespace platform {
class TControl;
}
namespace layout {
class PageIndex;
}

// Layout engine; created once at start-up, reached through FormLayout. It lays the
// open page out by its framework's rules and keeps the order of its entries in step
// with the canvas.
class TFormLayout : public QObject {
    Q_OBJECT
public:
    explicit TFormLayout(QObject* parent = nullptr);
    ~TFormLayout() override;

    // ---- entry and container geometry ----
    void relayoutPage();
    void pinViewportToOrigin();
    bool hasChildren(const QString& container);
    int getInnerWidth(const QString& container);
    int getInnerHeight(const QString& container);

    // ---- Ext4.1 ----
    void layoutExt();
    bool layoutExtFit(const QString& name, const QString& type, const QString& bodyPadding);
    bool layoutExtAccordion(const QString& name, const QString& type, const QString& bodyPadding);
    bool layoutExtBorder(const QString& name, const QString& type, const QString& bodyPadding);
    bool layoutExtVbox(const QString& name, const QString& type, const QString& bodyPadding, const QString& spacing,
                       const QString& pack, const QString& alignHbox);
    bool layoutExtHbox(const QString& name, const QString& type, const QString& bodyPadding, const QString& spacing,
                       const QString& pack, const QString& alignHbox);
    bool layoutExtAnchor(const QString& name, const QString& type, const QString& bodyPadding);
    static bool isFormFieldType(const QString& className);
    bool layoutToolbar(const QString& name, const QString& toolbarType);
    bool layoutIframe(const QString& name, const QString& pareant);
    void openAccordionPanel(const QString& name);
    // The selection's part: a collapsed Ext panel or form of an Ext4.1 page that was
    // just selected is opened and the page laid out again.
    void openOnSelect(QWidget* component);

    // ---- Jquery ----
    void layoutJquery();
    bool layoutJqueryBorder(const QString& name, const QString& type, const QString& bodyPadding);
    bool layoutJqueryPosition(const QString& name, const QString& type);
    bool layoutJqueryFixed(const QString& name, const QString& type);

    // ---- reading order ----
    void reorderByPosition();
    void reorderExt();
    void reorderJquery();
    void reorderFlow();
    static bool isLastInRow(int top, int k, const QList<int>& tops);
    int getFlowInsertIndex(const QString& container, int x, int y);

    // ---- shared routines ----
    bool autosizeLabels();
    static void resizeTable(const QString& type, platform::TControl* c, int oldWidth, int oldHeight, int newWidth,
                            int newHeight);
    void placeHotAreas();
    void bringEdgeLinesToFront();

    // The entries of the running pass (EAccessError outside a pass).
    layout::PageIndex& index();

private:
    layout::PageIndex* m_index = nullptr;
    int m_depth = 0;
    friend struct PassScope;
};

extern TFormLayout* FormLayout;
