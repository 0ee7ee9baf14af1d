#pragma once
#include "components/UnitPanelBase.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What every frameset kind shares: frames (plain TPanelBase panels) docked inside it
// and inside inner areas, the frame sizes, the frame borders, the frames' scroll bars
// and a click on a frame counting as a click on the frameset.
class TJFramesetBase : public TPanelBase {
    Q_OBJECT
public:
    // Which part a sizing property sets, and how.
    struct Sizing {
        const char* property; // "Width1", "Height4" ...
        const char* part;     // field name of the part it measures
        char dimension;       // 'W' or 'H'
        const char* grows;    // null, or the inner area that grows by the difference
        bool setsPart;        // false: only the inner area grows, the part (docked to fill) follows
    };
    struct Part {
        const char* field;
        const char* parent; // null: the frameset
        platform::TAlign dock;
        int size;
        const char* lines; // the edge lines that stay visible: letters of "LRTB"
        const char* caption;
    };
    struct Layout {
        std::vector<Part> parts;          // in creation order
        std::vector<Sizing> sizings;      // in declared order
        std::vector<const char*> bordered; // inner areas given the border width besides the frames
    };

    QString Boder() const { return m_Boder; }
    void setBoder(const QString& v);
    int BoderLine() const { return m_BoderLine; }
    void setBoderLine(int v);

    // The sizing properties of this kind, in declared order.
    QStringList sizingNames() const;
    bool hasSizing(const QString& property) const;
    // 0 until written; unknown names read 0 and are not stored.
    int sizing(const QString& property) const;
    void setSizing(const QString& property, int value);

    // 0 shows both scroll bars of every frame; any other number hides them.
    void setScrollBars(int choice);
    void onClickSelf(QObject* sender);

    // Frames 1..6 (null where the kind has fewer) and the inner areas (null where absent).
    TPanelBase* frame(int number) const;
    TPanelBase* panel1 = nullptr;
    TPanelBase* panel2 = nullptr;
    TPanelBase* panel3 = nullptr;
    TPanelBase* panel4 = nullptr;
    TPanelBase* panel5 = nullptr;
    TPanelBase* panel6 = nullptr;
    TPanelBase* panelClient = nullptr;
    TPanelBase* panelClientTop = nullptr;
    TPanelBase* panelClientTop_Top = nullptr;
    TPanelBase* panelClientAll = nullptr;

    std::function<void(QObject* sender)> OnClick;

protected:
    TJFramesetBase(platform::Owner* owner, QWidget* parent);
    void build(const Layout& layout);
    // After a sizing write (the centred kind re-centres).
    virtual void sized() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPanelBase** slot(const QString& field);
    void applyBorderWidth();
    // Keeps each container's own top and left lines outermost and its bottom and
    // right frames outside its bottom and right lines, whatever docked last.
    void settle();

    const Layout* m_layout = nullptr;
    std::vector<int> m_sizes; // by the index of m_layout->sizings
    QString m_Boder = QStringLiteral("0");
    int m_BoderLine = 1;
};

class TJFramesetLeftRight : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetLeftRight(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetTopBottom : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetTopBottom(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetLeftCenterRight : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetLeftCenterRight(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetTopCenterBottom : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetTopCenterBottom(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther1 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther1(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther2 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther2(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther3 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther3(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther4 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther4(platform::Owner* owner, QWidget* parent = nullptr);
};

// Its frames sit in an undocked area kept at the top, centred across it.
class TJFramesetOther5 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther5(platform::Owner* owner, QWidget* parent = nullptr);
    void centreClientArea();

protected:
    void sized() override { centreClientArea(); }
};

class TJFramesetOther6 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther6(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther7 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther7(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther8 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther8(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJFramesetOther9 : public TJFramesetBase {
    Q_OBJECT
public:
    explicit TJFramesetOther9(platform::Owner* owner, QWidget* parent = nullptr);
};
