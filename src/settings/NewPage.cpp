#include "settings/NewPage.h"
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

TFormNewPage::TFormNewPage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewPage"));
    const QString mode = FormMain ? FormMain->newPageMode : QString();
    if (mode == QLatin1String("self"))
        setWindowTitle(getLangText(QStringLiteral("增加页面"), 10028));
    else if (mode == QLatin1String("child"))
        setWindowTitle(getLangText(QStringLiteral("增加子页面"), 10027));
    else
        setWindowTitle(getLangText(QStringLiteral("插入页面"), 10400));
    auto* form = new QFormLayout(this);
    EditTerminal = new QLineEdit(this);
    EditSizeType = new QLineEdit(this);
    EditPageWidth = new QLineEdit(this);
    EditPageHeight = new QLineEdit(this);
    CheckBoxSrossScreen = new QCheckBox(getLangText(QStringLiteral("横屏"), 10773), this);
    form->addRow(getLangText(QStringLiteral("终端类型："), 10771), EditTerminal);
    form->addRow(getLangText(QStringLiteral("页面尺寸："), 10772), EditSizeType);
    form->addRow(getLangText(QStringLiteral("页面宽度："), 10176), EditPageWidth);
    form->addRow(getLangText(QStringLiteral("页面高度："), 10542), EditPageHeight);
    form->addRow(CheckBoxSrossScreen);
    loadDefaults();
}

void TFormNewPage::loadDefaults()
{
    if (!FormMain || FormMain->XMLDocument.isEmpty())
        return;
    const platform::XmlNode root = FormMain->XMLDocument.documentElement();
    const auto value = [&](const char* name) { return docread::childText(root, QString::fromLatin1(name)); };
    EditTerminal->setText(value("defaultTerminal"));
    EditSizeType->setText(value("defaultSizeType"));
    EditPageWidth->setText(value("defaultPageWidth"));
    EditPageHeight->setText(value("defaultPageHeight"));
    CheckBoxSrossScreen->setChecked(value("crossScreen") == QLatin1String("0"));
}

void TFormNewPage::ButtonOkClick()
{
    TFormMain* m = FormMain;
    int width = 0, height = 0;
    if (!TFormFunction::strToInt(EditPageWidth->text(), width)) {
        platform::ui::message(getLangText(QStringLiteral("页面宽度必须是数字！"), 10177));
        EditPageWidth->setFocus();
        return;
    }
    if (!EditPageHeight->text().isEmpty() && !TFormFunction::strToInt(EditPageHeight->text(), height)) {
        platform::ui::message(getLangText(QStringLiteral("页面高度必须是数字！"), 10543));
        EditPageHeight->setFocus();
        return;
    }
    m->pageCreated = true;
    // Kept in memory only: the page id counter saves the project file.
    platform::XmlNode root = m->XMLDocument.documentElement();
    root.child(QStringLiteral("defaultTerminal")).setText(EditTerminal->text());
    root.child(QStringLiteral("defaultSizeType")).setText(EditSizeType->text());
    root.child(QStringLiteral("defaultPageWidth")).setText(EditPageWidth->text());
    root.child(QStringLiteral("defaultPageHeight")).setText(EditPageHeight->text());
    root.child(QStringLiteral("crossScreen")).setText(CheckBoxSrossScreen->isChecked() ? QStringLiteral("0") : QString());

    m->createPage(m->newPageMode, templateFile, EditPageHeight->text(), width);
    accept();
    if (m->currentTab < 0 || !m->XMLDocumentPage)
        return;
    m->applyPageDefaults();
    if (FormLayout)
        FormLayout->relayoutPage();
    m->XMLDocumentPage->saveToFile(m->projectDir + QStringLiteral("pages\\") + m->tabPageFiles.value(m->currentTab));
    if (m->currentPageForm)
        m->currentPageForm->move(0, 0);
    m->updatePageScrollBars();
}
