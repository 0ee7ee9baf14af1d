#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// Property binding; created once at start-up, reached through FormMainFuFu.
class TFormMainFuFu : public QObject {
    Q_OBJECT
public:
    explicit TFormMainFuFu(QObject* parent = nullptr);

    // Runs the writer of the command for the first selected component when its kind
    // accepts the command; any other command or kind writes nothing. A writer that
    // fails part-way leaves the component's entry as it was.
    void writeXml(const QString& command);
    // Fills the sheet controls of the kind's rows from the primary component's entry.
    void readXml(const QString& className);

    // Position and size fields of the sheet -> the component's page-document entry.
    void writeXmlXY(const QString& name);
    void writeXmlSize(const QString& name);
    // The item-list rows again, in the columns the column-count list now shows.
    void readXmlList(const QString& name);

    // The chart-data editor's columns: roles, data types, titles and the rows 1..N of
    // its grid (three cells each), N being its last row with a non-blank cell.
    struct ChartDataValues {
        QString roles[3], types[3], titles[3];
        QList<QStringList> rows;
    };
    void writeXmlChartData(const QString& name, const ChartDataValues& values);
    // The same, read from the open editor "FormPropertyChartData" by its control names.
    void writeXmlChartData(const QString& name);
    static ChartDataValues chartDataOf(const QWidget* editor);

    // Setters: the sheet's value -> the first selected live component, when its kind
    // is one the setter handles. They never write the page document except where noted,
    // never mark the page modified and never save it.
    void applyBackcolorType();
    void applyBackgroundColor();
    void applyBackgroundColor2();
    void applyBoderColor();
    void applyBoderLine();
    void applyBold();
    void applyBorder();
    void applyBright();
    void applyBullet();
    void applyButtonColor();
    void applyChartTitle();
    void applyChartType();
    void applyCheckboxModel();
    void applyCloseButton();
    void applyCollapseAlign();
    void applyCollapseButton();
    void applyColNum();
    void applyColNumber();
    void applyExpandLevel();
    void applyExtEditType();
    void applyFlash();
    void applyFont();
    void applyFontColor();
    void applyFontColor2();
    void applyFontIconColor();
    void applyFontIconColor2();
    void applyFontSize();
    void applyHideLabels();
    void applyImage();
    void applyImagePosition();
    void applyItalic();
    void applyLabels();
    void applyLabelsWidth();
    void applyLableAlign();
    void applyList();
    void applyMarginsH();
    void applyMarginsV();
    void applyMaxButton();
    void applyMaxValue();
    void applyMediaType();
    void applyMemo();
    void applyMenu();
    void applyMinValue();
    void applyMutiText();
    void applyNavigateAarrow();
    void applyPanelBorder();
    void applyPanelLink();
    void applyPanelLink1();
    void applyPanelLink2();
    void applyPanelLink3();
    void applyPanelLink4();
    void applyPanelLink5();
    void applyPanelLink6();
    void applyPanelRepeat();
    void applyPlaceholder();
    void applyProgress();
    void applyRowHieght();
    void applyScrollBar();
    void applySelected();
    void applyShowColNumber();
    void applyShowfooter();
    void applyShowLeftNav();
    void applyShowLogo();
    void applySliderPosition();
    void applySliderPosition2();
    void applySliderType();
    void applyStyleFontSize();
    void applyTabIconPosition();
    void applyTabShowText();
    void applyTabsWidth();
    void applyTabType();
    void applyText();
    void applyTextColor();
    void applyTextPosition();
    void applyTextSize();
    void applyTitle();
    void applyTitleBackground();
    void applyTitleRightText();
    void applyToolbarType();
    // "0" after a click on the tool-bar type list (the sheet sets it): the next separator
    // the tool bar turns has its left and top exchanged, then the flag becomes "1".
    QString separatorSwapFlag;
    // Unticks the other radio buttons of the selected one's group, on canvas and in the page.
    void uncheckRadioGroup(const QString& name, const QString& groupId);
};

extern TFormMainFuFu* FormMainFuFu;

namespace binding {
// Called after every element a writer sets; null in the program. Tests set it to make
// a writer fail part-way.
extern void (*writeProbe)();
} // namespace binding
