#include "properties/UnitProperty.h"
#include "properties/propertyrows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

TFormProperty* FormProperty = nullptr;

template <class T> T* TFormProperty::make(const QString& name)
{
    auto* w = new T(this);
    w->setObjectName(name);
    w->hide();
    controls_.insert(name, w);
    return w;
}

TFormProperty::TFormProperty(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormProperty"));
    buildRows();
    buildCarriers();

    const auto lineEdit = [this](const char* name) { return edit(QLatin1String(name)); };
    EditType = lineEdit("EditType");
    EditLeft = lineEdit("EditLeft");
    EditTop = lineEdit("EditTop");
    EditRight = lineEdit("EditRight");
    EditBottom = lineEdit("EditBottom");
    EditWidth = lineEdit("EditWidth");
    EditHeight = lineEdit("EditHeight");
    EditWidth1 = lineEdit("EditWidth1");
    EditWidth2 = lineEdit("EditWidth2");
    EditWidth3 = lineEdit("EditWidth3");
    EditWidth4 = lineEdit("EditWidth4");
    EditWidth5 = lineEdit("EditWidth5");
    EditHeight1 = lineEdit("EditHeight1");
    EditHeight2 = lineEdit("EditHeight2");
    EditHeight3 = lineEdit("EditHeight3");
    EditHeight4 = lineEdit("EditHeight4");
    EditHeight5 = lineEdit("EditHeight5");
    EditHeight6 = lineEdit("EditHeight6");
    EditLink = lineEdit("EditLink");
    EditLinkId = lineEdit("EditLinkId");
    EditTitleRightLink = lineEdit("EditTitleRightLink");
    EditTitleRightLinkId = lineEdit("EditTitleRightLinkId");
    EditPanelLink = lineEdit("EditPanelLink");
    EditPanelId = lineEdit("EditPanelId");
    EditPanelLink1 = lineEdit("EditPanelLink1");
    EditPanelLink2 = lineEdit("EditPanelLink2");
    EditPanelLink3 = lineEdit("EditPanelLink3");
    EditPanelLink4 = lineEdit("EditPanelLink4");
    EditPanelLink5 = lineEdit("EditPanelLink5");
    EditPanelLink6 = lineEdit("EditPanelLink6");
    EditPanelId1 = lineEdit("EditPanelId1");
    EditPanelId2 = lineEdit("EditPanelId2");
    EditPanelId3 = lineEdit("EditPanelId3");
    EditPanelId4 = lineEdit("EditPanelId4");
    EditPanelId5 = lineEdit("EditPanelId5");
    EditPanelId6 = lineEdit("EditPanelId6");
    EditTarget = lineEdit("EditTarget");
    EditTargetId = lineEdit("EditTargetId");
    EditTitleRightTarget = lineEdit("EditTitleRightTarget");
    EditTitleRightTargetId = lineEdit("EditTitleRightTargetId");
    EditAction = lineEdit("EditAction");
    EditActionId = lineEdit("EditActionId");
    EditResultShow = lineEdit("EditResultShow");
    EditResultShowId = lineEdit("EditResultShowId");
    EditBullet = lineEdit("EditBullet");
    EditHtmlId = lineEdit("EditHtmlId");
    EditColNum = lineEdit("EditColNum");
    EditBright = lineEdit("EditBright");
    EditImage = lineEdit("EditImage");
    EditImageSize = lineEdit("EditImageSize");
    EditChartData = lineEdit("EditChartData");
    EditTableData = lineEdit("EditTableData");
    EditTablecolumns = lineEdit("EditTablecolumns");
    EditScript = lineEdit("EditScript");
    EditScriptType = lineEdit("EditScriptType");
    EditScriptLanguage = lineEdit("EditScriptLanguage");
    CheckBoxScriptUses = control<QCheckBox>(QStringLiteral("CheckBoxScriptUses"));
    EditMutiText = control<QPlainTextEdit>(QStringLiteral("EditMutiText"));
    MemoMemo = control<QPlainTextEdit>(QStringLiteral("MemoMemo"));
    ComboBoxColNumber = combo(QStringLiteral("ComboBoxColNumber"));
    ListBoxList = control<QTreeWidget>(QStringLiteral("ListBoxList"));
    ListBoxTabs = control<QTreeWidget>(QStringLiteral("ListBoxTabs"));
    TreeViewMenu = control<QTreeWidget>(QStringLiteral("TreeViewMenu"));
    const auto listBox = [this](const char* name) { return control<QListWidget>(QLatin1String(name)); };
    ListBoxLink = listBox("ListBoxLink");
    ListBoxTarget = listBox("ListBoxTarget");
    ListBoxAction = listBox("ListBoxAction");
    ListBoxTreeId = listBox("ListBoxTreeId");
    ListBoxTreeLinkId = listBox("ListBoxTreeLinkId");
    ListBoxTreeTargetId = listBox("ListBoxTreeTargetId");
    ListBoxTreeActionId = listBox("ListBoxTreeActionId");
    ListBoxTreeIcon = listBox("ListBoxTreeIcon");
    ListBoxTreeBadge = listBox("ListBoxTreeBadge");
    ListBoxTreeButtonColor = listBox("ListBoxTreeButtonColor");
    ListBoxTreeIsTitle = listBox("ListBoxTreeIsTitle");
}

void TFormProperty::buildRows()
{
    using propertyrows::RowLayout;
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        const QString key = QString::fromLatin1(row.key);
        make<QLabel>(QStringLiteral("Label") + key)->setText(QString::fromUtf8(row.caption));
        const auto dialogButton = [&] { make<QToolButton>(QStringLiteral("SpeedButton") + key)->setText(QStringLiteral("...")); };
        switch (row.layout) {
        case RowLayout::PlainList:
            make<QComboBox>(QStringLiteral("ComboBox") + key);
            break;
        case RowLayout::DialogEdit:
            if (key == QLatin1String("MutiText"))
                make<QPlainTextEdit>(QStringLiteral("EditMutiText"));
            else
                make<QLineEdit>(QStringLiteral("Edit") + key);
            dialogButton();
            break;
        case RowLayout::DialogClearEdit:
            make<QLineEdit>(QStringLiteral("Edit") + key);
            dialogButton();
            make<QToolButton>(QStringLiteral("SpeedButton") + key + QStringLiteral("Free"))->setText(QStringLiteral("X"));
            break;
        case RowLayout::Colour: {
            make<QLineEdit>(QStringLiteral("Edit") + key);
            // The "selected" variants put the 2 after "Free"; the background swatches start lower-case.
            const bool second = key.endsWith(QLatin1Char('2'));
            const QString base = second ? key.chopped(1) : key;
            const QString freeName = QStringLiteral("SpeedButton") + base + QStringLiteral("Free") + (second ? QStringLiteral("2") : QString());
            make<QToolButton>(freeName)->setText(QStringLiteral("X"));
            const QString swatch = (base == QLatin1String("BackgroundColor") ? QStringLiteral("panel") : QStringLiteral("Panel")) + key;
            make<QFrame>(swatch)->setAutoFillBackground(true);
            break;
        }
        case RowLayout::Tall:
            if (key == QLatin1String("Memo")) {
                make<QPlainTextEdit>(QStringLiteral("MemoMemo"));
                break;
            }
            if (key == QLatin1String("Menu")) {
                make<QTreeWidget>(QStringLiteral("TreeViewMenu"))->setHeaderHidden(true);
            } else {
                auto* view = make<QTreeWidget>(QStringLiteral("ListBox") + key);
                view->setHeaderHidden(true);
                view->setRootIsDecorated(false);
                view->setSelectionBehavior(QAbstractItemView::SelectRows);
                if (key == QLatin1String("Tabs")) {
                    view->setColumnCount(16);
                    view->setColumnWidth(0, 128);
                    for (int c = 1; c <= 12; ++c)
                        view->setColumnWidth(c, 0);
                }
            }
            dialogButton();
            break;
        default: // plain, narrow and wide edits, and the hidden picture-size row
            make<QLineEdit>(QStringLiteral("Edit") + key);
            break;
        }
        if (key == QLatin1String("RWidth") || key == QLatin1String("RHeight"))
            make<QLabel>(QStringLiteral("Label") + key + QStringLiteral("2"))->setText(QStringLiteral("%"));
    }
}

void TFormProperty::buildCarriers()
{
    for (const char* name : {"EditLinkId", "EditTargetId", "EditActionId", "EditResultShowId", "EditPanelId", "EditPanelId1",
                             "EditPanelId2", "EditPanelId3", "EditPanelId4", "EditPanelId5", "EditPanelId6",
                             "EditTitleRightLinkId", "EditTitleRightTargetId", "EditScriptType", "EditScriptLanguage",
                             "EditTablecolumns"})
        make<QLineEdit>(QLatin1String(name));
    edit(QStringLiteral("EditScriptLanguage"))->setText(QStringLiteral("脚本语言"));
    edit(QStringLiteral("EditTablecolumns"))->setReadOnly(true);
    for (const char* name : {"ListBoxLink", "ListBoxTarget", "ListBoxAction", "ListBoxTreeId", "ListBoxTreeLinkId",
                             "ListBoxTreeTargetId", "ListBoxTreeActionId", "ListBoxTreeIcon", "ListBoxTreeBadge",
                             "ListBoxTreeButtonColor", "ListBoxTreeIsTitle"})
        make<QListWidget>(QLatin1String(name));
    make<QCheckBox>(QStringLiteral("CheckBoxScriptUses"))->setText(QStringLiteral("引用文件"));
}

QLineEdit* TFormProperty::edit(const QString& name) const { return control<QLineEdit>(name); }

QComboBox* TFormProperty::combo(const QString& name) const { return control<QComboBox>(name); }

void TFormProperty::showProperties(const QString& rows, const QString& className)
{
    // The rows themselves come with the sheet; the list decides whether it shows.
    shownRows = rows;
    shownClass = className;
    setVisible(!rows.trimmed().isEmpty());
}
