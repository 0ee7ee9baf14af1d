#pragma once
#include "platform/xml.h"
#include <QObject>
#include <QString>

// Chart script writer; created once at start-up, reached through FormCreateChart. Pure text
// producers without state: the Bootstrap/MUI generator calls them as well.
class TFormCreateChart : public QObject {
    Q_OBJECT
public:
    explicit TFormCreateChart(QObject* parent = nullptr);

    // The ECharts script of one TJChart entry of a page document, lines ending in "\r".
    static QString createChartScript(const platform::XmlNode& entry);
    // Value-axis bounds of the row list `list` ("column2", "column3") of the entry's chartData.
    static QString axisMax(const platform::XmlNode& entry, const QString& list);
    static QString axisMin(const platform::XmlNode& entry, const QString& list);
};

extern TFormCreateChart* FormCreateChart;
