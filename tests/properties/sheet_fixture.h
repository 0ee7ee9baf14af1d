#pragma once
#include "canvas/canvas_fixture.h"
#include "properties/UnitProperty.h"
#include "properties/propertyrows.h"
#include <QComboBox>
#include <QLabel>
#include <QTest>

// The started designer's property sheet, shown at a fixed size, with page 3 of the
// "tabs" project open and emptied (CanvasEditTest).
class SheetTest : public CanvasEditTest {
protected:
    void SetUp() override
    {
        CanvasEditTest::SetUp();
        sheet = FormProperty;
        ASSERT_NE(sheet, nullptr);
        sheet->show();
        sheet->resize(260, 400);
    }
    // Shows rows for a class as the main window does: type text first.
    void showRows(const QString& rows, const QString& cls, const QString& type = QString())
    {
        sheet->EditType->setText(type);
        sheet->showProperties(rows, cls);
    }
    QWidget* ctl(const QString& name) const { return sheet->control(name); }
    QString caption(const char* label) const { return sheet->control<QLabel>(QLatin1String(label))->text(); }
    QStringList items(const char* box) const
    {
        QStringList out;
        QComboBox* c = sheet->combo(QLatin1String(box));
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    static QStringList split(const char* items) { return QString::fromUtf8(items).split(QLatin1Char('|')); }
    TFormProperty* sheet = nullptr;
};
