/*
 * Declares the canvas widgets for text, lists and simple buttons. The label-like types extend
 * platform::TLabel and offer autoSizeWidth(), while TJHtml keeps a fragment and a browser to show
 * it. The two lists own their entries in a TStringList and pair a public paintItems() with a
 * private renderItems(). Many property values are held as text, and the constructors share one
 * owner-and-parent signature, which lets the kind table of the drop code create these widgets
 * through a single template.
 */
#pragma once
#include "components/UnitImageButtonBase.h"
#include "components/UnitPanelBase.h"
#include "platform/TStringList.h"
#include "platform/stdctrls.h"
#include <memory>

// A forward declaration is enough for the pointer in TJHtml; code that calls into the browser must
// include its header.
class TWebBrowser;

class TJLabel : public platform::TLabel {
    Q_OBJECT
public:
    explicit TJLabel(platform::Owner* owner, QWidget* parent = nullptr);

    // "center", "right", anything else left.
    QString LableAlign() const { return m_LableAlign; }
    void setLableAlign(const QString& align);
    // Text rather than a number: a dropped label gets "14" under Mobile_Html5_MUI and an empty
    // string under other frameworks.
    QString FontSize() const { return m_FontSize; }
    void setFontSize(const QString& px);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);
    int autoSizeWidth() const;

private:
    QString m_LableAlign, m_FontSize, m_ColorStyle;
};

// Adds no property; its text is the inherited caption, set to 链接 on a new link.
class TJLink : public platform::TLabel {
    Q_OBJECT
public:
    explicit TJLink(platform::Owner* owner, QWidget* parent = nullptr);
    int autoSizeWidth() const;
};

class TJMutiText : public platform::TLabel {
    Q_OBJECT
public:
    explicit TJMutiText(platform::Owner* owner, QWidget* parent = nullptr);
    QString FontSize() const { return m_FontSize; }
    void setFontSize(const QString& px);
    int autoSizeWidth() const;

private:
    QString m_FontSize;
};

// A free HTML block, shown in a web view with scripts and remote loads off.
class TJHtml : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJHtml(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& text);
    // The complete page the fragment is shown as.
    static QByteArray pageFor(const QString& fragment);

    TWebBrowser* browser = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_Text;
};

// A list box drawn by itself: one 17-pixel row per item, the first "|" field shown.
class TJListBox : public TPanelBase {
    Q_OBJECT
public:
    explicit TJListBox(platform::Owner* owner, QWidget* parent = nullptr);

    int ItemIndex() const { return m_ItemIndex; }
    void setItemIndex(int index);
    bool CheckStyle() const { return m_CheckStyle; }
    void setCheckStyle(bool on);
    // The box keeps ownership: edit the list in place, but do not delete it or hold it longer than
    // the box.
    TStringList* items() const { return m_items.get(); }
    void paintItems();

    platform::TScrollBar* ScrollBar = nullptr;
    const int rowHeight = 17;
    const int checkLeft = 3;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadCheckPicture();
    void renderItems();

    std::unique_ptr<TStringList> m_items;
    int m_ItemIndex = -1;
    bool m_CheckStyle = false;
};

// A text list drawn by itself: bullet picture or numbering, first field, and an
// optional second column right-aligned.
class TJTextLi : public TPanelBase {
    Q_OBJECT
public:
    explicit TJTextLi(platform::Owner* owner, QWidget* parent = nullptr);

    int ItemIndex() const { return m_ItemIndex; }
    void setItemIndex(int index);
    QString Bullet() const { return m_Bullet; }
    void setBullet(const QString& bullet);
    int ColNumber() const { return m_ColNumber; }
    void setColNumber(int n);
    TStringList* items() const { return m_items.get(); }
    TStringList* columnWidths() const { return m_columnWidths.get(); }
    void loadBullet();
    void paintItems();

    const int bulletLeft = 2;
    // Open to change from outside, unlike the constant 17 of TJListBox, so do not cache it.
    int rowHeight = 25;
    bool bulletLoaded = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void renderItems();

    // Freed with the widget, which leaves pointers from items() and columnWidths() dangling.
    std::unique_ptr<TStringList> m_items, m_columnWidths;
    int m_ItemIndex = -1;
    QString m_Bullet;
    int m_ColNumber = 0;
};

class TJButton : public TImageButtonBase {
    Q_OBJECT
public:
    explicit TJButton(platform::Owner* owner, QWidget* parent = nullptr);
    int autoSizeWidth() const;
};

// A new one takes its caption through setText2(), whereas TJButton takes it through the inherited
// setText().
class TJImageButton : public TImageButtonBase {
    Q_OBJECT
public:
    explicit TJImageButton(platform::Owner* owner, QWidget* parent = nullptr);
    // "dark" gives a black caption, anything else grey.
    QString TextColor() const { return m_TextColor; }
    void setTextColor(const QString& text);
    QString Text2() const { return m_Text2; }
    void setText2(const QString& text);

private:
    QString m_TextColor, m_Text2;
};
