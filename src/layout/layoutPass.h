#pragma once
#include <QString>

class TFormLayout;

// One layout pass: the page index lives while the outermost scope does, so every
// routine of the pass finds entries through the same maps.
struct PassScope {
    explicit PassScope(TFormLayout* form);
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
    // After entries were moved in the document.
    void reindex();
    TFormLayout* form;
};

// The error number under which the running pass logs a broken value of one child.
int currentPassNumber();
struct PassNumber {
    explicit PassNumber(int number);
    ~PassNumber();
    int saved;
};

bool kindsIsFrameSet(const QString& type);
bool kindsIsExtLayout(const QString& type);
bool kindsIsExtComponent(const QString& type);
