#pragma once
#include "components/UnitPanelBase.h"
#include "platform/stdctrls.h"

// A framed box with its caption set into the top edge and an inner drop area.
class TJGroupBox : public TPanelBase {
    Q_OBJECT
public:
    explicit TJGroupBox(platform::Owner* owner, QWidget* parent = nullptr);

    TPanelBase* panelBoder = nullptr;
    TPanelBase* panelLabel = nullptr;
    platform::TLabel* labels = nullptr;
    TPanelBase* panel = nullptr;

    QString Text() const { return m_Text; }
    void setText(const QString& text);

    void layoutParts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_Text;
};
