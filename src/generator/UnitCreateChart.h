#pragma once
#include <QObject>

// Chart script writer; created once at start-up, reached through FormCreateChart.
class TFormCreateChart : public QObject {
    Q_OBJECT
public:
    explicit TFormCreateChart(QObject* parent = nullptr);
};

extern TFormCreateChart* FormCreateChart;
