/*
 * Opens the link and icon pickers through the buttons of the real list and tabs editors and checks
 * where the chosen value lands. Two dialogs are nested: run drives the editor, and the answer for
 * the picker is queued before the button that opens it is clicked, because that click returns only
 * after the picker has closed. The list editor keeps links in a separate list, the tabs editor in
 * a field of the item's row, so the stored forms differ.
 */
#include "properties/UnitPropertyFontIcon.h"
#include "properties/UnitPropertyLink.h"
#include "properties/UnitPropertyList.h"
#include "properties/UnitPropertyTabs.h"
#include "properties/editors_fixture.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The pickers opened from the real list and tabs editors' "..." buttons.
class PickerEditorsTest : public EditorsTest {
protected:
    // A caption and 15 bars make a row of 16 fields, all empty but the first.
    static QString pickerTabRow(const char* caption) { return QLatin1String(caption) + QString(15, QLatin1Char('|')); }
    // Queues the answer to the next link picker; call it before the click. The address is captured
    // by value because the lambda runs after this function has returned. Any other dialog is
    // rejected, which leaves the link unset and fails the checks.
    static void answerLink(const QString& url)
    {
        platform::ui::queueModal([url](QDialog* d) {
            auto* p = qobject_cast<TFormPropertyLink*>(d);
            if (!p)
                return int(QDialog::Rejected);
            p->CheckBoxUrl->click();
            p->EditUrl->setText(url);
            p->ButtonOK->click();
            return p->result();
        });
    }
};

TEST_F(PickerEditorsTest, LinkFromTheListEditorIsStoredWithBarAndShownBare)
{
    openPage({{QStringLiteral("page3_jListBox1"), QStringLiteral("TJListBox"), QStringLiteral("jFormRoot"), {}}});
    selectOnly(QStringLiteral("page3_jListBox1"));
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        d->ButtonAdd->click();
        d->ButtonAdd->click();
        // The second added row is the selected one, so the link must go to entry 1 and leave entry
        // 0 empty.
        answerLink(QStringLiteral("a.html"));
        d->SpeedButtonLink->click();
        EXPECT_EQ(d->ListBoxLink->count(), 2);
        EXPECT_EQ(d->ListBoxLink->item(0)->text(), QString());
        // The bar does no harm here, as the link has a list entry to itself; in a tab row it would
        // split the field.
        EXPECT_EQ(d->ListBoxLink->item(1)->text(), QStringLiteral("url|a.html"));
        EXPECT_EQ(d->EditLink->text(), QStringLiteral("a.html"));
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
}

TEST_F(PickerEditorsTest, LinkAndIconFromTheTabsEditorGoToTheirSubItems)
{
    const QString tab = QStringLiteral("page3_jTabControl1");
    openPage({{tab, QStringLiteral("TJTabControl"), QStringLiteral("jFormRoot"), {pickerTabRow("A"), pickerTabRow("B")}}});
    selectOnly(tab);
    FormProperty->ListBoxTabs->clear();
    for (const char* c : {"A", "B"})
        TFormFunction::addListRow(FormProperty->ListBoxTabs, pickerTabRow(c));
    // Emptied first, so that the last check can tell whether the picker wrote to the sheet.
    FormProperty->EditBullet->clear();
    // The framework decides which icon set the picker offers.
    w->projectFrame = QStringLiteral("Bootstrap");
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        d->ListBox->setCurrentItem(d->ListBox->topLevelItem(1));
        answerLink(QStringLiteral("a.html"));
        d->SpeedButtonLink->click();
        EXPECT_EQ(d->ListBox->topLevelItem(1)->text(11), QStringLiteral("url!a.html")); // sub-item 10
        EXPECT_EQ(d->EditLink->text(), QStringLiteral("a.html"));
        QString icon;
        // Capturing by reference works here: the lambda runs during the click below, while icon is
        // still alive.
        platform::ui::queueModal([&](QDialog* dialog) {
            auto* p = qobject_cast<TFormPropertyFontIcon*>(dialog);
            if (!p)
                return int(QDialog::Rejected);
            p->selectIcon(3);
            icon = p->selectedEntry();
            p->ButtonOK->click();
            return p->result();
        });
        d->SpeedButtonImage->click();
        // Without this, an empty choice would match the empty column and box and the next checks
        // would prove nothing.
        EXPECT_FALSE(icon.isEmpty());
        EXPECT_EQ(d->ListBox->topLevelItem(1)->text(7), icon); // sub-item 6
        EXPECT_EQ(d->EditImage->text(), icon);
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(FormProperty->EditBullet->text(), QString()); // the sheet's own icon stays
}
