#include "drop/drop_fixture.h"
#include "layout/mainLayout.h"
#include "properties/UnitProperty.h"
#include "properties/propertyrows.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// After any sheet edit the canvas looks exactly as it does after the page is reopened:
// for every kind of the palette of every framework, every editable row of the sheet
// is edited through the real sheet, the live component is recorded, the page is
// rebuilt from its file, and the two pictures are compared.

namespace {

class SheetReloadTest : public DropTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Edits one row the way a user does; false when the row takes no simple edit.
    bool editRow(const propertyrows::PropertyRow& row)
    {
        TFormProperty* sheet = FormProperty;
        const QString editor = propertyrows::editorName(row);
        switch (row.layout) {
        case propertyrows::RowLayout::PlainEdit:
        case propertyrows::RowLayout::NarrowEdit:
        case propertyrows::RowLayout::WideEdit: {
            QLineEdit* e = sheet->edit(editor);
            if (!e || !e->isVisible() || e->isReadOnly() || !e->isEnabled())
                return false;
            bool number = false;
            const int n = e->text().toInt(&number);
            e->setText(number ? QString::number(n + 3) : e->text() + QStringLiteral("试验"));
            QTest::keyClick(e, Qt::Key_Return);
            return true;
        }
        case propertyrows::RowLayout::PlainList: {
            QComboBox* c = sheet->combo(editor);
            if (!c || !c->isVisible() || !c->isEnabled() || c->count() < 2)
                return false;
            const int i = c->currentIndex() == c->count() - 1 ? 0 : c->count() - 1;
            c->setCurrentIndex(i);
            emit c->activated(i);
            return true;
        }
        case propertyrows::RowLayout::Colour: {
            const QString swatch = propertyrows::swatchName(row);
            if (swatch.isEmpty() || !sheet->control(swatch) || !sheet->control(swatch)->isVisible())
                return false;
            platform::ui::queueModal([this](QDialog*) {
                w->pickedColor = QStringLiteral("#FF0000");
                return int(QDialog::Accepted);
            });
            sheet->pickSwatchColour(swatch);
            platform::ui::clearQueue();
            return true;
        }
        default:
            return false;
        }
    }
    static QImage picture(QWidget* c) { return c ? c->grab().toImage() : QImage(); }
};

TEST_P(SheetReloadTest, EveryRowOfEveryKindLooksAsAfterAReopen)
{
    const QString framework = QLatin1String(GetParam());
    openProject(framework);
    w->setPaletteMode(QStringLiteral("normal"));
    QStringList captions;
    for (int i = 0; i < w->ListViewComponent->count(); ++i)
        captions << w->ListViewComponent->item(i)->text();
    ASSERT_FALSE(captions.isEmpty());
    const QSet<QString> skipped = {QStringLiteral("类型"), QStringLiteral("HtmlId"), QStringLiteral("名称"),
                                   QStringLiteral("左"), QStringLiteral("上")};
    // Every kind starts on the page as the project has it: with the earlier kinds left
    // on it, each reload rebuilt them all, web views included.
    const QByteArray emptyPage = pageBytes();
    // Drops the kind, edits the rows `only` names (all when empty), and tells whether the
    // live component looks as the rebuilt one; `edited` gets the rows edited.
    const auto looksAsReopened = [&](const QString& caption, const QString& only, QStringList& edited) {
        testsupport::writeBytes(pageFile(), emptyPage);
        w->resetAndReloadPage();
        answerGridDialog(0, 0);
        const QString name = dropNew(caption, page(), QPoint(20, 20));
        platform::ui::clearQueue();
        if (name.isEmpty() || name == QStringLiteral("<refused>") || !control(name))
            return true;
        w->selectComponent(control(name));
        for (const QString& rowName : FormProperty->shownRows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const propertyrows::PropertyRow* row = propertyrows::byName(rowName);
            if (!row || skipped.contains(rowName) || !w->getComponent(name) || (!only.isEmpty() && rowName != only))
                continue;
            if (editRow(*row))
                edited << rowName;
        }
        w->savePage(QStringLiteral("redo"));
        const QImage live = picture(w->getComponent(name));
        w->resetAndReloadPage();
        if (FormLayout)
            FormLayout->relayoutPage();
        return live == picture(w->getComponent(name));
    };
    QStringList apart;
    for (const QString& caption : captions) {
        QStringList edited;
        const QString key = framework + QLatin1Char('/') + caption;
        if (looksAsReopened(caption, QString(), edited))
            continue;
        // Name the rows that part the two pictures on their own ("-" for none edited).
        QStringList culprits;
        QStringList none;
        if (!looksAsReopened(caption, QStringLiteral("-"), none))
            culprits << QStringLiteral("-");
        for (const QString& row : edited) {
            QStringList one;
            if (!looksAsReopened(caption, row, one))
                culprits << row;
        }
        apart << key + QStringLiteral(" (") + culprits.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    EXPECT_TRUE(apart.isEmpty()) << apart.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Frameworks, SheetReloadTest,
                         ::testing::Values("html5", "Jquery", "Mobile_Html5_MUI", "Bootstrap", "Ext4.1"));

} // namespace
