#pragma once
#include "platform/controls.h"
#include <QImage>

class QScrollBar;

// The class library's plain controls that canvas components are built from: a
// caption label, a picture box, a one-line edit box, a memo and a scroll bar.
// They only show; canvas editing happens elsewhere.
namespace platform {

TARVIK_ERROR_TYPE(EInvalidGraphic) // a picture file that cannot be read in its format

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TControl {
    Q_OBJECT
public:
    explicit TLabel(Owner* owner, QWidget* parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool on);
    // Back to the parent's colour, as before any colour of its own was given.
    void useParentColor()
    {
        m_parentColor = true;
        update();
    }
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment a);
    TTextLayout Layout() const { return m_layout; }
    void setLayout(TTextLayout l);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    void setFont(const QFont& font);
    // Sizes the label to its caption when AutoSize is on.
    void adjustBounds();

protected:
    void paintEvent(QPaintEvent* event) override;
    void captionChanged() override;
    // A label shows its parent's colour until it is given one of its own.
    void colorChanged() override;

private:
    bool m_autoSize = true;
    bool m_transparent = false;
    bool m_parentColor = true;
    bool m_wordWrap = false;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TTextLayout m_layout = TTextLayout::tlTop;
};

class TImage : public TControl {
    Q_OBJECT
public:
    explicit TImage(Owner* owner, QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    // Throws EFileError for a missing file and EInvalidGraphic for one that cannot be read.
    void loadFromFile(const QString& path);
    void setPicture(const QImage& picture);
    void clear();
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool Center() const { return m_center; }
    void setCenter(bool on);
    bool Proportional() const { return m_proportional; }
    void setProportional(bool on);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
    bool m_autoSize = false;
};

// Reads a picture file by the format its extension names; throws as TImage::loadFromFile.
QImage readPicture(const QString& path, const char* format = nullptr);

// A borderless one-line edit box as the canvas shows it: its text on its colour.
class TEdit : public TControl {
    Q_OBJECT
public:
    explicit TEdit(Owner* owner, QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// A read-only, borderless, word-wrapping memo.
class TMemo : public TControl {
    Q_OBJECT
public:
    explicit TMemo(Owner* owner, QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

class TScrollBar : public TControl {
    Q_OBJECT
public:
    TScrollBar(Owner* owner, QWidget* parent, Qt::Orientation orientation);
    Qt::Orientation Kind() const { return m_orientation; }
    // Made when first needed: most scroll bars of canvas panels are never shown.
    QScrollBar* bar();
    // The platform's standard scroll bar thickness.
    static int standardThickness();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Qt::Orientation m_orientation;
    QScrollBar* m_bar = nullptr;
};

} // namespace platform
