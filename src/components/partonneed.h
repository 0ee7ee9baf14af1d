#pragma once
#include <QPointer>

// A part of a control that is made on its first use: used as a pointer to the part, whose
// use has the control make it (through `make`, which stores it in the holder). A part freed
// from outside (a failed drop frees what was made meanwhile) counts as not made.
template <class Control, class T, void (Control::*make)()>
class PartOnNeed {
public:
    explicit PartOnNeed(Control* control) : m_control(control) {}
    PartOnNeed(const PartOnNeed&) = delete;
    PartOnNeed& operator=(const PartOnNeed&) = delete;
    T* get() const
    {
        (m_control->*make)();
        return m_part;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    bool made() const { return !m_part.isNull(); }

private:
    friend Control;
    Control* m_control;
    QPointer<T> m_part;
};
