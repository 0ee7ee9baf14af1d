#pragma once

// A part of a control that is made on its first use: used as a pointer to the part, whose
// use has the control make it (through `make`, which stores it in the holder).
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
    bool made() const { return m_part != nullptr; }

private:
    friend Control;
    Control* m_control;
    T* m_part = nullptr;
};
