#pragma once
#include "platform/controls.h"
#include <QChar>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// The selection and the component registry: the selected names (the only truth the
// overlays are drawn from), selecting, and every canvas component by its exact name
// (platform::Owner) with the kind predicates. The main window is the one
// implementation; other folders reach it through `Selection`.
class TSelection : public platform::Owner {
public:
    QStringList selectedNames;
    QStringList selectedTops, selectedLefts; // parallel to selectedNames

    virtual void selectComponent(QWidget* component) = 0;
    virtual void clearSelection() = 0;
    virtual void showMultiSelection() = 0;
    virtual void showSize(QWidget* component) = 0;
    virtual void updateOverlays(QWidget* component) = 0;
    virtual void bringOverlaysToFront() = 0;

    // The first owned component with exactly this name (case-sensitive), or nullptr.
    virtual QWidget* getComponent(const QString& name) const = 0;
    virtual bool isExist(const QString& name) const = 0;
    virtual void freeObject(QObject* object) = 0;
    // Empty (and logged) when there is no tab or every candidate is taken.
    virtual QString newComponentName(const QString& className) = 0;
    virtual QString rebaseComponentName(const QString& name) = 0;
    virtual QString getHtmlId(const QString& name) = 0;
    virtual QString getComponentValue(const QString& name, const QString& element) = 0;
    virtual QString getComponentType(const QString& name) = 0;
    virtual QString getParentClassName(const QString& name) const = 0;
    virtual QString toParentName(const QString& controlName) = 0;
    virtual int strToIntOrMinusOne(const QString& text) const = 0;

    // Kind predicates: exact, case-sensitive class names.
    virtual bool isContainer(const QString& className) const = 0;
    virtual bool isFrameSet(const QString& className) const = 0;
    virtual bool isAction(const QString& className) const = 0;
    virtual bool isShowResult(const QString& className) const = 0;
    virtual int framesetFrameCount(const QString& className) const = 0;
    virtual QString captionToClassName(const QString& caption) const = 0;

    static QString baseComponentName(const QString& name);
    static bool isInList(const QString& word, const QString& list, QChar separator);
    static bool isInCommaList(const QString& word, const QString& list);

protected:
    ~TSelection() override = default;
};

extern TSelection* Selection;
