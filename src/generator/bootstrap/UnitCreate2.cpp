#include "generator/bootstrap/UnitCreate2.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "mainwindow/main.h"
#include <QCheckBox>

TFormCreate2::TFormCreate2(const QString& mode, QWidget* parent) : TFormCreateAllHtmlDialog(mode, parent)
{
    setObjectName(QStringLiteral("FormCreate2"));
    // Never shown; they only keep the stored flags.
    CheckBoxAndroid = new QCheckBox(QStringLiteral("Android"), this);
    CheckBoxAndroid->setObjectName(QStringLiteral("CheckBoxAndroid"));
    CheckBoxAndroid->move(260, 86);
    CheckBoxAndroid->hide();
    CheckBoxIphone = new QCheckBox(QStringLiteral("Iphone"), this);
    CheckBoxIphone->setObjectName(QStringLiteral("CheckBoxIphone"));
    CheckBoxIphone->move(347, 86);
    CheckBoxIphone->hide();
    connect(CheckBoxAndroid, &QCheckBox::clicked, this, [this] { CheckBoxAndroidClick(); });
    connect(CheckBoxIphone, &QCheckBox::clicked, this, [this] { CheckBoxIphoneClick(); });
    auto stored = [](const char* element) {
        return FormMain && !FormMain->XMLDocument.isEmpty() &&
               sitegen::childText(FormMain->XMLDocument.documentElement(), QLatin1String(element)) == QLatin1String("1");
    };
    CheckBoxAndroid->setChecked(stored("android"));
    if (!CheckBoxAndroid->isChecked())
        CheckBoxAndroidClick();
    CheckBoxIphone->setChecked(stored("iphone"));
    if (!CheckBoxIphone->isChecked())
        CheckBoxIphoneClick();
}

void TFormCreate2::CheckBoxAndroidClick()
{
    setMainText(QStringLiteral("android"), CheckBoxAndroid->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFormCreate2::CheckBoxIphoneClick()
{
    setMainText(QStringLiteral("iphone"), CheckBoxIphone->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

std::unique_ptr<sitegen::SiteRun> TFormCreate2::makeRun(const sitegen::SiteRun::Options& options,
                                                        const sitegen::SiteRun::Callbacks& callbacks)
{
    return std::make_unique<TFormCreate2Run>(options, callbacks);
}
