#include "properties/UnitProperty.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "properties/property_openers.h"
#include "properties/propertyrows.h"
#include "utilities/UnitLanguage.h"
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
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
    setWindowTitle(QStringLiteral("属性大集合"));
    // Positions are fixed pixels, so the font is fixed in pixels too.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("VertScrollBar"));
    vScroll_->hide();
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        const int dy = scrollPos_ - v;
        scrollPos_ = v;
        if (!dy)
            return;
        for (QWidget* w : std::as_const(controls_))
            if (w->isVisible())
                w->move(w->x(), w->y() + dy);
    });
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

    setEditorProperties();
    initRowCaptions();
    iconDialogCreated = false;
    initPropertyCombos();
    EditScriptType->clear();
    ListBoxLink->clear();
    ListBoxTarget->clear();
    initFixedCombos();
    initPictureLists();
    connectCommits();
    connectButtons();
}

void TFormProperty::setEditorProperties()
{
    static const char* const readOnly[] = {
        "EditType", "EditStyle", "EditMutiText", "EditScript", "EditImage", "EditTitleBackground", "EditHover",
        "EditHover1", "EditHover2", "EditBackgroundLevel1", "EditBackgroundLevel2", "EditLink", "EditTarget",
        "EditAction", "EditResultShow", "EditTitleRightLink", "EditTitleRightTarget", "EditFlash", "EditPanelLink",
        "EditPanelLink1", "EditPanelLink2", "EditPanelLink3", "EditPanelLink4", "EditPanelLink5", "EditPanelLink6",
        "EditBullet", "EditTableData", "EditChartData", "TreeViewMenu", "ListBoxList", "ListBoxTabs"};
    static const char* const silver[] = {"EditType", "EditStyle", "EditMutiText", "EditScript", "EditTarget", "EditBullet",
                                         "EditTableData", "EditTitleRightLink", "EditTitleRightTarget", "EditTablecolumns"};
    static const char* const enterHint[] = {
        "EditLeft", "EditWidth", "EditTop", "EditHeight", "EditRowNum", "EditSliderPosition", "EditMaxValue",
        "EditMinValue", "EditRWidth", "EditRHeight", "EditBodyPadding", "EditSpacing", "EditMarginsH", "EditMarginsV",
        "EditImageSize", "EditTabsWidth", "EditRight", "EditBottom", "EditInterval", "EditMinHeight", "EditRowHieght",
        "EditBright2", "EditColNum", "EditSliderPosition2", "EditPanelWidth"};
    for (const char* n : readOnly) {
        QWidget* w = control(QLatin1String(n));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(true);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setReadOnly(true);
        else if (auto* v = qobject_cast<QTreeWidget*>(w))
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    for (const char* n : silver) {
        QWidget* w = control(QLatin1String(n));
        QPalette p = w->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        w->setPalette(p);
    }
    const QString hint = QStringLiteral("数值需回车才能生效");
    for (const char* n : enterHint)
        control(QLatin1String(n))->setToolTip(hint);
    combo(QStringLiteral("ComboBoxFontSize"))->setEditable(true);
    edit(QStringLiteral("EditStyle"))->setText(QStringLiteral("默认"));
}

bool TFormProperty::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            propertyopeners::openPropertyHelp(label->objectName());
            return true;
        }
        if (qobject_cast<QFrame*>(watched) && watched->objectName().contains(QLatin1String("anel"))) {
            pickSwatchColour(watched->objectName());
            return true;
        }
    }
    return commitEvent(watched, event);
}

void TFormProperty::buildRows()
{
    using propertyrows::EditorType;
    using propertyrows::RowLayout;
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        make<QLabel>(propertyrows::labelName(row))->setText(QString::fromUtf8(row.caption));
        const QString editor = propertyrows::editorName(row);
        QWidget* e = nullptr;
        if (row.layout == RowLayout::PlainList) {
            e = make<QComboBox>(editor);
        } else if (row.editorType == EditorType::Memo) {
            auto* memo = make<QPlainTextEdit>(editor);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setVerticalScrollBarPolicy(row.layout == RowLayout::Tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e = memo;
        } else if (row.editorType == EditorType::Tree) {
            auto* tree = make<QTreeWidget>(editor);
            tree->setHeaderHidden(true);
            e = tree;
        } else if (row.editorType == EditorType::ListView) {
            auto* view = make<QTreeWidget>(editor);
            view->setHeaderHidden(true);
            view->setRootIsDecorated(false);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            if (editor == QLatin1String("ListBoxTabs")) {
                view->setColumnCount(16);
                view->setColumnWidth(0, 128);
                for (int c = 1; c <= 12; ++c)
                    view->setColumnWidth(c, 0);
            }
            e = view;
        } else {
            e = make<QLineEdit>(editor);
        }
        e->resize(160, row.layout == RowLayout::Tall ? 83 : 21);
        if (propertyrows::hasDialogButton(row)) {
            auto* b = make<QToolButton>(propertyrows::dialogButtonName(row));
            b->setText(QStringLiteral("..."));
            b->resize(23, 22);
        }
        if (const QString clear = propertyrows::clearButtonName(row); !clear.isEmpty()) {
            auto* b = make<QToolButton>(clear);
            b->setText(QStringLiteral("X"));
            b->resize(23, 22);
        }
        if (const QString swatch = propertyrows::swatchName(row); !swatch.isEmpty()) {
            auto* f = make<QFrame>(swatch);
            f->setAutoFillBackground(true);
            f->setFrameShape(QFrame::Box);
            f->resize(22, 22);
        }
        if (const QString percent = propertyrows::percentLabelName(row); !percent.isEmpty())
            make<QLabel>(percent)->setText(QStringLiteral("%"));
    }
}

QStringList TFormProperty::rowControls(const propertyrows::PropertyRow& row) const
{
    QStringList names{propertyrows::labelName(row), propertyrows::editorName(row)};
    for (const QString& n : {propertyrows::dialogButtonName(row), propertyrows::clearButtonName(row),
                             propertyrows::swatchName(row), propertyrows::percentLabelName(row)})
        if (!n.isEmpty())
            names << n;
    return names;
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
    shownRows = rows;
    shownClass = className;
    if (rows.isEmpty()) {
        hide();
        return;
    }
    hidePropertyRows(rows);
    const QStringList names = rows.split(QLatin1Char(','));
    int y = 5 - scrollPos_;
    for (const QString& name : names)
        y += placePropertyRow(name.trimmed(), y, className);
    contentBottom_ = y + scrollPos_;
    updateScrollRange();
    updateLayoutRows();
}

void TFormProperty::hidePropertyRows(const QString& rows)
{
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        if (!isNotInList(QString::fromUtf8(row.name), rows))
            continue;
        for (const QString& n : rowControls(row))
            if (QWidget* w = control(n))
                w->hide();
    }
}

bool TFormProperty::isNotInList(const QString& name, const QString& rows)
{
    for (const QString& field : rows.split(QLatin1Char(',')))
        if (field.trimmed() == name)
            return false;
    return true;
}

int TFormProperty::placePropertyRow(const QString& name, int y, const QString& className)
{
    using propertyrows::RowLayout;
    const propertyrows::PropertyRow* row = propertyrows::byName(name);
    if (!row || row->layout == RowLayout::Hidden)
        return 0;
    const auto put = [this](const QString& n, int x, int top, int width = -1) {
        QWidget* w = control(n);
        if (!w)
            return;
        w->move(x, top);
        if (width >= 0)
            w->resize(width, w->height());
        w->show();
    };
    QLabel* label = control<QLabel>(propertyrows::labelName(*row));
    const QString editor = propertyrows::editorName(*row);
    const QString dialog = propertyrows::dialogButtonName(*row);
    const QString clear = propertyrows::clearButtonName(*row);
    switch (row->layout) {
    case RowLayout::PlainEdit:
    case RowLayout::PlainList:
        put(editor, 72, y, 160);
        break;
    case RowLayout::NarrowEdit:
        put(editor, 72, y, 36);
        if (const QString percent = propertyrows::percentLabelName(*row); !percent.isEmpty())
            put(percent, 72 + 36 + 3, y + 3);
        break;
    case RowLayout::WideEdit:
        put(editor, 72, y, 135);
        break;
    case RowLayout::DialogEdit:
        put(editor, 72, y, 135);
        put(dialog, 208, y);
        break;
    case RowLayout::DialogClearEdit:
        put(editor, 72, y, 110);
        put(dialog, 182, y);
        put(clear, 182 + 26, y);
        break;
    case RowLayout::Colour:
        put(editor, 72, y, 113);
        put(propertyrows::swatchName(*row), 186, y - 1, 22);
        put(clear, 186 + 24, y - 1);
        break;
    case RowLayout::Tall:
        put(editor, 72, y, row->editorType == propertyrows::EditorType::Memo ? 160 : 135);
        if (!dialog.isEmpty())
            put(dialog, 208, y);
        break;
    case RowLayout::Hidden:
        return 0;
    }
    if (label) {
        label->move(6, y + 3);
        label->show();
        if (row->rule != propertyrows::CaptionRule::None) {
            const QString type = EditType ? EditType->text() : QString();
            for (const propertyrows::CaptionCase& c : propertyrows::captionCases()) {
                if (c.rule != row->rule)
                    continue;
                bool hit = !*c.when;
                for (const QString& pair : QString::fromUtf8(c.when).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    hit = hit || type == getLangText(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt());
                if (hit) {
                    label->setText(getLangText(QString::fromUtf8(c.caption), c.textId));
                    label->adjustSize();
                    break;
                }
            }
        }
    }
    refreshKindList(QLatin1String(row->key), className);
    return propertyrows::rowHeight(row->layout);
}

bool TFormProperty::isSingleSelection()
{
    return OpenPage && !OpenPage->tabPageIds.isEmpty() && Selection->selectedNames.size() == 1;
}

void TFormProperty::initRowCaptions()
{
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        if (QLabel* label = control<QLabel>(propertyrows::labelName(row))) {
            label->setText(getLangText(QString::fromUtf8(row.caption), row.textId));
            label->adjustSize();
        }
    }
    const QString hint = getLangText(QStringLiteral("单击查看属性说明"), 10483);
    for (QWidget* w : std::as_const(controls_)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label)
            continue;
        label->setToolTip(hint);
        label->setCursor(Qt::WhatsThisCursor);
        label->installEventFilter(this);
    }
}

int TFormProperty::scrollPosition() const { return scrollPos_; }

void TFormProperty::setScrollPosition(int pos) { vScroll_->setValue(pos); }

void TFormProperty::scrollFor(const QString& componentName)
{
    if (componentName != scrolledFor_)
        setScrollPosition(0);
    scrolledFor_ = componentName;
}

void TFormProperty::updateScrollRange()
{
    vScroll_->setGeometry(width() - vScroll_->sizeHint().width(), 0, vScroll_->sizeHint().width(), height());
    const int range = std::max(0, contentBottom_ - height());
    vScroll_->setRange(0, range);
    vScroll_->setPageStep(std::max(1, height()));
    vScroll_->setVisible(range > 0 && isVisible());
    vScroll_->raise();
}

void TFormProperty::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateScrollRange();
}

void TFormProperty::scrollByWheel(int delta)
{
    // The bar keeps the position in range.
    vScroll_->setValue(vScroll_->value() - delta / 5);
}

void TFormProperty::wheelEvent(QWheelEvent* event)
{
    scrollByWheel(event->angleDelta().y());
    event->ignore();
}

void TFormProperty::mousePressEvent(QMouseEvent* event)
{
    if (EditHtmlId && EditHtmlId->isVisible()) {
        EditHtmlId->setFocus(Qt::MouseFocusReason);
        EditHtmlId->deselect();
        EditHtmlId->setCursorPosition(0);
    }
    QWidget::mousePressEvent(event);
}
