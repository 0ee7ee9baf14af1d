#pragma once
#include <QObject>
#include <QString>

// Property binding; created once at start-up, reached through FormMainFuFu.
class TFormMainFuFu : public QObject {
    Q_OBJECT
public:
    explicit TFormMainFuFu(QObject* parent = nullptr);

    // Runs the writer of the command for the first selected component when its kind
    // accepts the command; any other command or kind writes nothing.
    void writeXml(const QString& command);
    // Fills the visible property rows from the primary component's entry.
    void readXml(const QString& className);

    // Position and size fields of the sheet -> the component's page-document entry.
    void writeXmlXY(const QString& name);
    void writeXmlSize(const QString& name);
    // The chart-data dialog's titles, types and grid -> the component's chartData.
    void writeXmlChartData(const QString& name);

    // Setters: the sheet's value -> the first selected live component.
    void applyList();
    void applyMenu();
    void applyMutiText();
    void applyChartTitle();
    void applyBullet();
    void applyColNumber();
    void applyPanelLink();
    void applyPanelLink1();
    void applyPanelLink2();
    void applyPanelLink3();
    void applyPanelLink4();
    void applyPanelLink5();
    void applyPanelLink6();
};

extern TFormMainFuFu* FormMainFuFu;
