/*
 * Drives the property sheet's apply setters on live components and checks what the components
 * show, what their page entries hold and what is logged. A setter takes no arguments, so a test
 * fills the sheet field, puts the target's name in FormMain->selectedNames and then calls the
 * setter on FormMainFuFu. Both inputs stay as they are until overwritten, so later steps in a test
 * can build on earlier ones. Unusable input is handled in two ways here: some setters fall back to
 * a default silently, others log a numbered error and leave the component alone.
 */
#include "binding_fixture.h"
#include "components/UnitChart.h"
#include "components/UnitCheckBoxes.h"
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "components/UnitFramesets.h"
#include "components/UnitJTabControl.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitNavigation.h"
#include "components/UnitSwitchTag.h"
#include "components/UnitTable.h"
#include "components/UnitTexts.h"


// Each row: a setter, a kind it acts on, the sheet value and how the component shows it.
TEST_F(BindingTest, SettersShowTheValueOnTheirKindsOnly)
{
    auto* label = static_cast<TJLabel*>(add(QStringLiteral("TJLabel"), QStringLiteral("lb")));
    auto* edit1 = static_cast<TJEdit*>(add(QStringLiteral("TJEdit"), QStringLiteral("ed")));
    auto* dialog = static_cast<TDialogBase*>(add(QStringLiteral("TJDialog"), QStringLiteral("dl")));
    auto* check = static_cast<TJCheckBox*>(add(QStringLiteral("TJCheckBox"), QStringLiteral("cb")));
    auto* slider = static_cast<TJSlider*>(add(QStringLiteral("TJSlider"), QStringLiteral("sl")));
    using Setter = void (TFormMainFuFu::*)();
    // One row of the table. The two callables run late, inside the loop, because several rows fill
    // the same EditText field; filling it while the table is built would leave just the last text
    // for all of them.
    struct Case {
        Setter setter;
        const char* name;
        // Fills the sheet field that the setter reads.
        std::function<void()> put;
        // Reads the result back from the component itself, not from its page entry.
        std::function<bool()> shows;
    };
    TFormMainFuFu* fu = FormMainFuFu;
    // Rows run in order on shared components: the placeholder row replaces the "typed" text of the
    // row before it, and the 250 given to the slider is relied on further down. In the True/False
    // lists the index is the stored flag, so index 0 (True) checks the box and index 1 (False)
    // gives HideLabels "1".
    const Case cases[] = {
        {&TFormMainFuFu::applyText, "lb", [&] { edit(QStringLiteral("EditText"))->setText(QStringLiteral("hello")); },
         [&] { return label->Caption() == QLatin1String("hello"); }},
        {&TFormMainFuFu::applyText, "ed", [&] { edit(QStringLiteral("EditText"))->setText(QStringLiteral("typed")); },
         [&] { return edit1->Text() == QLatin1String("typed"); }},
        {&TFormMainFuFu::applyPlaceholder, "ed", [&] { edit(QStringLiteral("EditPlaceholder"))->setText(QStringLiteral("hint")); },
         [&] { return edit1->Text() == QLatin1String("hint"); }},
        {&TFormMainFuFu::applyText, "dl", [&] { edit(QStringLiteral("EditText"))->setText(QStringLiteral("标题")); },
         [&] { return dialog->labels->Caption() == QStringLiteral("标题"); }},
        {&TFormMainFuFu::applyLabels, "ed", [&] { edit(QStringLiteral("EditLabels"))->setText(QStringLiteral("Name")); },
         [&] { return edit1->Labels->Caption() == QLatin1String("Name"); }},
        {&TFormMainFuFu::applySelected, "cb", [&] { filled(QStringLiteral("ComboBoxSelected"), {"True", "False"})->setCurrentIndex(0); },
         [&] { return check->Checked(); }},
        {&TFormMainFuFu::applyMaxValue, "sl", [&] { edit(QStringLiteral("EditMaxValue"))->setText(QStringLiteral("250")); },
         [&] { return slider->MaxValue() == 250; }},
        {&TFormMainFuFu::applyHideLabels, "ed", [&] { filled(QStringLiteral("ComboBoxHideLabels"), {"True", "False"})->setCurrentIndex(1); },
         [&] { return edit1->HideLabels() == QLatin1String("1"); }},
    };
    for (const Case& c : cases) {
        c.put();
        // The selection must be in place before the call, since the setter finds its target
        // through it.
        FormMain->selectedNames = QStringList{QLatin1String(c.name)};
        (fu->*c.setter)();
        EXPECT_TRUE(c.shows()) << "case on " << c.name;
    }
    // A kind outside the setter's rows is left alone, and nothing is logged.
    const QString captionBefore = label->Caption();
    edit(QStringLiteral("EditTitleRightText"))->setText(QStringLiteral("right"));
    FormMain->selectedNames = QStringList{QStringLiteral("lb")};
    fu->applyTitleRightText();
    // EditMaxValue still holds "250" from the table, a valid number, so nothing happens here
    // because of the label's kind and not because of a bad text.
    fu->applyMaxValue();
    EXPECT_EQ(label->Caption(), captionBefore);
    // The test has not cleared the log, so this covers the table rows as well.
    EXPECT_TRUE(logText().isEmpty()) << logText().toStdString();
    // A maximum that is no number is logged under its own number; the slider keeps its value.
    edit(QStringLiteral("EditMaxValue"))->setText(QStringLiteral("abc"));
    FormMain->selectedNames = QStringList{QStringLiteral("sl")};
    fu->applyMaxValue();
    EXPECT_EQ(slider->MaxValue(), 250);
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 285")));
}

// A width below 1 or a text that is no number becomes 1, with nothing logged: "0", "-3" and "abc"
// all give 1, while "4" stays 4. The rule holds for border lines of tables and framesets and for
// label widths of edits.
TEST_F(BindingTest, WidthsFallBackToOne)
{
    auto* table = static_cast<TJTable*>(add(QStringLiteral("TJTable"), QStringLiteral("tb")));
    auto* frames = static_cast<TJFramesetBase*>(add(QStringLiteral("TJFramesetOther3"), QStringLiteral("fs")));
    auto* e = static_cast<TJEdit*>(add(QStringLiteral("TJEdit"), QStringLiteral("ed")));
    struct Case {
        const char* text;
        int width;
    };
    for (const Case& c : {Case{"0", 1}, Case{"-3", 1}, Case{"abc", 1}, Case{"4", 4}}) {
        // Both fields get the same text up front; applyBoderLine and applyLabelsWidth then differ
        // just in the selection they run on.
        edit(QStringLiteral("EditBoderLine"))->setText(QLatin1String(c.text));
        edit(QStringLiteral("EditLabelsWidth"))->setText(QLatin1String(c.text));
        FormMain->selectedNames = QStringList{QStringLiteral("tb")};
        // The same setter serves two kinds that keep the value in different places: a table in
        // borderWidth, a frameset behind BoderLine().
        FormMainFuFu->applyBoderLine();
        EXPECT_EQ(table->borderWidth, c.width) << c.text;
        FormMain->selectedNames = QStringList{QStringLiteral("fs")};
        FormMainFuFu->applyBoderLine();
        EXPECT_EQ(frames->BoderLine(), c.width) << c.text;
        FormMain->selectedNames = QStringList{QStringLiteral("ed")};
        FormMainFuFu->applyLabelsWidth();
        EXPECT_EQ(e->LabelsWidth(), c.width) << c.text;
    }
    EXPECT_TRUE(logText().isEmpty());
}

// Changing a toolbar's type must turn the separators whose "pareant" is that toolbar, and no
// others. The widget's size and the stored entry have to change together, or the page would reload
// with the old shape.
TEST_F(BindingTest, ToolbarTurnsItsOwnSeparators)
{
    FormMain->projectFrame = QStringLiteral("Bootstrap");
    add(QStringLiteral("TJToolbar"), QStringLiteral("bar"));
    add(QStringLiteral("TJToolbar"), QStringLiteral("other"));
    QWidget* s1 = add(QStringLiteral("TJSeparator"), QStringLiteral("s1"));
    QWidget* s2 = add(QStringLiteral("TJSeparator"), QStringLiteral("s2"));
    QWidget* s3 = add(QStringLiteral("TJSeparator"), QStringLiteral("s3"));
    set(QStringLiteral("s1"), QStringLiteral("pareant"), QStringLiteral("bar"));
    set(QStringLiteral("s2"), QStringLiteral("pareant"), QStringLiteral("bar"));
    set(QStringLiteral("s3"), QStringLiteral("pareant"), QStringLiteral("other"));
    // All three start horizontal, so a separator that is still horizontal afterwards was not
    // touched.
    for (QWidget* s : {s1, s2, s3})
        static_cast<TJSeparator*>(s)->setSeparatorType(QStringLiteral("horizontal"));
    entry(QStringLiteral("other")).removeChild(entry(QStringLiteral("other")).child(QStringLiteral("type"))); // skipped, not fatal
    filled(QStringLiteral("ComboBoxToolbarType"), {"horizontal", "vertical"})->setCurrentIndex(1);
    FormMain->selectedNames = QStringList{QStringLiteral("bar")};
    FormMainFuFu->applyToolbarType();
    for (QWidget* s : {s1, s2}) {
        // A vertical separator is 18 wide and 8 high, and the entry must store the same two
        // numbers as text.
        EXPECT_EQ(s->size(), QSize(18, 8));
        EXPECT_EQ(get(s->objectName(), QStringLiteral("width")), QStringLiteral("18"));
        EXPECT_EQ(get(s->objectName(), QStringLiteral("height")), QStringLiteral("8"));
        EXPECT_EQ(get(s->objectName(), QStringLiteral("separatorType")), QStringLiteral("vertical"));
    }
    // s3 belongs to the toolbar "other", which is not selected.
    EXPECT_EQ(static_cast<TJSeparator*>(s3)->SeparatorType(), QStringLiteral("horizontal"));
    EXPECT_FALSE(logText().contains(QStringLiteral("error: 284")));
    // Leaves FormMain on html5 once the checks are done. EXPECT failures do not end the test, so
    // this line is still reached after one; an ASSERT above it would skip it.
    FormMain->projectFrame = QStringLiteral("html5");
}

// Checking r0 unchecks r1 and r2, which share its group g1, and leaves r3 in g2 checked. The
// stored flag is the index in the True/False list: "0" means checked and "1" unchecked.
TEST_F(BindingTest, CheckingARadioButtonUnchecksItsGroupOnly)
{
    QList<TJRadioButton*> radios;
    // Group of r0 to r3 by index.
    const char* groups[] = {"g1", "g1", "g1", "g2"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("r%1").arg(i);
        radios << static_cast<TJRadioButton*>(add(QStringLiteral("TJRadioButton"), name));
        set(name, QStringLiteral("groupId"), QLatin1String(groups[i]));
        set(name, QStringLiteral("selected"), QStringLiteral("0"));
        // The buttons are set to checked before the setter runs, so that unchecking r1 and r2 is a
        // visible change.
        radios.last()->setChecked(true);
    }
    add(QStringLiteral("TJEdit"), QStringLiteral("e1")); // no group id: passed over
    set(QStringLiteral("e1"), QStringLiteral("groupId"), QStringLiteral("g1"));
    filled(QStringLiteral("ComboBoxSelected"), {"True", "False"})->setCurrentIndex(0);
    FormMain->selectedNames = QStringList{QStringLiteral("r0")};
    FormMainFuFu->applySelected();
    EXPECT_TRUE(radios[0]->Checked());
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_FALSE(radios[2]->Checked());
    EXPECT_TRUE(radios[3]->Checked());
    // The unchecked neighbour's entry is rewritten too, not just its widget.
    EXPECT_EQ(get(QStringLiteral("r1"), QStringLiteral("selected")), QStringLiteral("1"));
    EXPECT_EQ(get(QStringLiteral("r3"), QStringLiteral("selected")), QStringLiteral("0"));
    // e1's entry carries the group id g1, but its kind is not a radio button, so no "selected"
    // value may be written to it.
    EXPECT_EQ(get(QStringLiteral("e1"), QStringLiteral("selected")), QString());
}

// The chart's title is built from three line edits: their texts are trimmed, blank ones are
// dropped and the rest are joined with " - ".
TEST_F(BindingTest, ChartTitleJoinsTheTrimmedTitles)
{
    auto* chart = static_cast<TJChart*>(add(QStringLiteral("TJChart"), QStringLiteral("ch")));
    QWidget editor;
    // The setter is handed no pointer to this window, so the object names given here and to the
    // line edits are what identifies them.
    editor.setObjectName(QStringLiteral("FormPropertyChartData"));
    QLineEdit* edits[3];
    for (int k = 0; k < 3; ++k) {
        // Owned by the local editor window and deleted with it at the end of the test.
        edits[k] = new QLineEdit(&editor);
        edits[k]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
    }
    FormMain->selectedNames = QStringList{QStringLiteral("ch")};
    edits[0]->setText(QStringLiteral("  Sales "));
    edits[1]->setText(QStringLiteral("   "));
    edits[2]->setText(QStringLiteral("2026"));
    FormMainFuFu->applyChartTitle();
    // "  Sales " is trimmed to "Sales" and the blank second title disappears together with its
    // separator, so there is no doubled " - " before "2026".
    EXPECT_EQ(chart->labels->Caption(), QStringLiteral("Sales - 2026"));
    for (QLineEdit* e : edits)
        e->setText(QStringLiteral(" "));
    // With three blank titles the caption is emptied; the earlier title must not linger.
    FormMainFuFu->applyChartTitle();
    EXPECT_EQ(chart->labels->Caption(), QString());
}

// The sheet's number is used as an item index. With three items the valid range is 0 to 2; outside
// it a combo box ends with no item (-1), while a tab control falls back to its first tab (0).
TEST_F(BindingTest, BrightFallsBackByKind)
{
    auto* tabs = static_cast<TJTabControl*>(add(QStringLiteral("TJTabControl"), QStringLiteral("tc")));
    auto* combo1 = static_cast<TJComboBox*>(add(QStringLiteral("TJComboBox"), QStringLiteral("co")));
    TStringList items(QStringList{"a", "b", "c"});
    combo1->setItems(items);
    tabs->setTabList(items);
    struct Case {
        const char* bright;
        int comboIndex;
        int tabIndex;
    };
    // "1" is in range for both kinds, "-1" lies below the range and "7" above it.
    for (const Case& c : {Case{"1", 1, 1}, Case{"-1", -1, 0}, Case{"7", -1, 0}}) {
        edit(QStringLiteral("EditBright"))->setText(QLatin1String(c.bright));
        FormMain->selectedNames = QStringList{QStringLiteral("co")};
        FormMainFuFu->applyBright();
        EXPECT_EQ(combo1->ItemIndex(), c.comboIndex) << c.bright;
        FormMain->selectedNames = QStringList{QStringLiteral("tc")};
        FormMainFuFu->applyBright();
        EXPECT_EQ(tabs->ItemIndex(), c.tabIndex) << c.bright;
    }
    // An index out of range is corrected silently; it is not an error like the text tested next.
    EXPECT_TRUE(logText().isEmpty());
    // A text that is no number is logged, and the combo box keeps its text.
    combo1->setItemIndex(2);
    // Item 2 was just chosen, so the text to be kept is "c" and not the blank left by the "7" row.
    const QString shown = combo1->Text();
    edit(QStringLiteral("EditBright"))->setText(QStringLiteral("x"));
    FormMain->selectedNames = QStringList{QStringLiteral("co")};
    FormMainFuFu->applyBright();
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 313")));
    EXPECT_EQ(combo1->Text(), shown);
}

// Picture names from the sheet are looked up in the project's "files" only as bare names.
TEST_F(BindingTest, PictureNamesStayInsideTheProjectFiles)
{
    auto* panel = static_cast<TPanelBase*>(add(QStringLiteral("TJPanel"), QStringLiteral("pn")));
    // One selection serves all the calls below.
    FormMain->selectedNames = QStringList{QStringLiteral("pn")};
    // Three ways for a name to carry a path: climbing with "..", starting at the root, and using
    // backslashes, which have to count as separators too.
    for (const char* outside : {"../../secret.png", "/etc/passwd", "sub\\..\\..\\x.png"}) {
        edit(QStringLiteral("EditImage"))->setText(QLatin1String(outside));
        FormMainFuFu->applyImage();
        // Checked before any good name is applied, while the panel has no picture yet; a refused
        // name must leave it that way.
        EXPECT_TRUE(panel->image().isEmpty()) << outside;
    }
    edit(QStringLiteral("EditImage"))->setText(QStringLiteral("bg.png"));
    FormMainFuFu->applyImage();
    // Just the end of the path is compared, since the project folder in front of it depends on
    // where the test runs. The stored path uses a backslash.
    EXPECT_TRUE(panel->image().endsWith(QStringLiteral("files\\bg.png")));
}
