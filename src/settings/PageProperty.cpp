/*
 * Lets the user edit the settings of the page in the current tab. The constructor builds the rows
 * and fills them from the page's entry in the project tree and from the page document; the size
 * fields are completed on the first show through TPageSizeGroup. OK validates, stores the HTML
 * name in the project and the other values in the page document, then carries the new name into
 * component ids and scripts and adjusts the live widgets. pageId ties these steps together: it has
 * to be set before the tree entry is looked up.
 */
#include "settings/PageProperty.h"
#include "cloud/UnitHttp.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "settings/PageSizeGroup.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using platform::XmlNode;

namespace {

using settingsui::flatButton;
using settingsui::readOnly;

// Selects the entry with exactly this text; an editable box shows any other text as typed.
void showStored(QComboBox* box, const QString& text)
{
    // In a box that is not editable, text without a match leaves the selection as it was. An empty
    // stored repeat value therefore keeps "repeat", the first entry.
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
    else if (box->isEditable())
        box->setEditText(text);
}

QString pageText(const char* name)
{
    // Without a loaded page every setting reads as empty, which the callers treat like a value
    // that was never stored.
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        return QString();
    return docread::subText(OpenPage->XMLDocumentPage->documentElement(), name);
}

} // namespace

// Widgets come first, then captions, then stored values, since each stage uses what the one before
// it created. The early returns leave a usable dialog whose remaining fields are simply empty.
TFormPageProperty::TFormPageProperty(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPageProperty"));
    setFixedSize(437, 400);
    if (Selection)
        Selection->clearSelection();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    column->addLayout(grid);
    int row = 0;
    // The counter is captured by reference and advanced only when the field is placed, so caption
    // and field share a row and the next call starts on a new one.
    const auto addRow = [&](const QString& caption, QWidget* field, int textId) {
        grid->addWidget(new QLabel(getLangText(caption, textId), this), row, 0);
        grid->addWidget(field, row++, 1);
    };
    // Puts several widgets into one grid cell. The first part takes the spare width and the others
    // keep their natural size; all of them become children of the holder.
    const auto boxRow = [&](std::initializer_list<QWidget*> parts) {
        auto* holder = new QWidget(this);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        for (QWidget* w : parts) {
            w->setParent(holder);
            h->addWidget(w, w == *parts.begin() ? 1 : 0);
        }
        return holder;
    };

    EditName = readOnly(this);
    EditHtml = new QLineEdit(this);
    ComboBoxPageType = new QComboBox(this);
    ComboBoxPageAlign = new QComboBox(this);
    EditBackgroundColor = new QLineEdit(this);
    panelBackgroundColor = new QLabel(this);
    panelBackgroundColor->setFixedSize(22, 20);
    panelBackgroundColor->setFrameShape(QFrame::Box);
    // A label does not paint its palette background by itself; without this the colour set by
    // showSwatch would stay invisible.
    panelBackgroundColor->setAutoFillBackground(true);
    panelBackgroundColor->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so presses on the swatch are caught in eventFilter.
    panelBackgroundColor->installEventFilter(this);
    SpeedButtonBackgroundColorFree = flatButton(QStringLiteral("X"), this);
    EditBackground = readOnly(this);
    SpeedButtonBackground = flatButton(QStringLiteral("..."), this);
    SpeedButtonClearImage = flatButton(QStringLiteral("X"), this);
    ComboBoxBackgroundPosition = new QComboBox(this);
    ComboBoxBackgroundPosition->setEditable(true);
    // The empty first entry gives a page with no stored position something to match, and lets the
    // user go back to no position.
    ComboBoxBackgroundPosition->addItems({QString(), QStringLiteral("top left"), QStringLiteral("top center"),
                                          QStringLiteral("top right"), QStringLiteral("center left"),
                                          QStringLiteral("center center"), QStringLiteral("center right"),
                                          QStringLiteral("bottom left"), QStringLiteral("bottom center"),
                                          QStringLiteral("bottom right")});
    // Adding items to an empty box selects the first one, so the selection is cleared afterwards.
    ComboBoxBackgroundPosition->setCurrentIndex(-1);
    ComboBoxBackgroundSize = new QComboBox(this);
    ComboBoxBackgroundSize->setEditable(true);
    ComboBoxBackgroundSize->addItems({QString(), QStringLiteral("cover"), QStringLiteral("contain")});
    ComboBackgroundRepeat = new QComboBox(this);
    ComboBackgroundRepeat->addItems({QStringLiteral("repeat"), QStringLiteral("repeat-x"), QStringLiteral("repeat-y"),
                                     QStringLiteral("no-repeat")});
    EditUpdate = readOnly(this);
    EditUser = readOnly(this);
    EditXmlSource = new QLineEdit(this);
    EditXmlSource->setReadOnly(true);
    EditXmlSource->setFrame(false);
    {
        QPalette pal = EditXmlSource->palette();
        pal.setColor(QPalette::Base, QColor(0xA6, 0xCA, 0xF0));
        EditXmlSource->setPalette(pal);
    }
    EditXmlSource->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the field's own coordinates and has to be mapped to the screen. exec
    // blocks until the menu closes, so the menu can live on the stack.
    connect(EditXmlSource, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(getLangText(QStringLiteral("打开页面源文件"), 10473), this, [this] { openSourceFile(); });
        menu.exec(EditXmlSource->mapToGlobal(at));
    });

    addRow(QStringLiteral("页面名称："), EditName, 10207);
    addRow(QStringLiteral("HTML文件名："), EditHtml, 10208);
    addRow(QStringLiteral("页面类型："), ComboBoxPageType, 10081);
    addRow(QStringLiteral("页面对齐："), ComboBoxPageAlign, 10476);
    addRow(QStringLiteral("背景色："), boxRow({EditBackgroundColor, panelBackgroundColor, SpeedButtonBackgroundColorFree}), 10397);
    addRow(QStringLiteral("背景图像："), boxRow({EditBackground, SpeedButtonBackground, SpeedButtonClearImage}), 10210);
    addRow(QStringLiteral("背景图位置："), ComboBoxBackgroundPosition, 10735);
    addRow(QStringLiteral("背景图尺寸："), ComboBoxBackgroundSize, 10736);
    addRow(QStringLiteral("背景图重复："), ComboBackgroundRepeat, 10734);

    // The group creates the size widgets and holds their behaviour. The dialog's own pointers
    // below are aliases to the same objects, not copies, so a change through either is seen by
    // both.
    sizeGroup = new TPageSizeGroup(this, TPageSizeGroup::Host::PageProperty);
    ComboBoxTerminal = sizeGroup->ComboBoxTerminal;
    ComboBoxSizeType = sizeGroup->ComboBoxSizeType;
    EditPageWidth = sizeGroup->EditPageWidth;
    EditPageHeight = sizeGroup->EditPageHeight;
    CheckBoxSrossScreen = sizeGroup->CheckBoxSrossScreen;
    // These two rows are placed by hand because the group already made its labels; addRow would
    // create new ones.
    grid->addWidget(sizeGroup->LabelTerminal, row, 0);
    grid->addWidget(boxRow({ComboBoxTerminal, sizeGroup->LabelSizeType, ComboBoxSizeType}), row++, 1);
    grid->addWidget(sizeGroup->LabelPageWidth, row, 0);
    grid->addWidget(boxRow({EditPageWidth, sizeGroup->LabelPageHeight, EditPageHeight, CheckBoxSrossScreen}), row++, 1);

    addRow(QStringLiteral("更新时间："), EditUpdate, 10659);
    addRow(QStringLiteral("更新用户："), EditUser, 10660);
    addRow(QStringLiteral("页面源文件："), EditXmlSource, 10474);
    grid->setColumnStretch(1, 1);
    column->addStretch();

    // This call supplies ButtonOk and ButtonCancel, which are null until then, so it must come
    // before the connections and before initLanguage sets their texts.
    settingsui::addOkCancelRow(this, column, ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonBackgroundColorFree, &QToolButton::clicked, this, [this] { SpeedButtonBackgroundColorFreeClick(); });
    connect(SpeedButtonBackground, &QToolButton::clicked, this, [this] { SpeedButtonBackgroundClick(); });
    connect(SpeedButtonClearImage, &QToolButton::clicked, this, [this] { SpeedButtonClearImageClick(); });
    EditBackgroundColor->installEventFilter(this);

    // initLanguage refills the alignment box and resets it to the first entry, so it has to run
    // before the stored alignment is selected further down.
    initLanguage();
    sizeGroup->fillTerminals();

    if (!Program)
        return;
    // Page styles of the framework.
    try {
        // A style file that cannot be loaded is reported and the dialog carries on with whatever
        // page types were added until then.
        XMLDocumentStyle.loadFromFile(Program->appPath + QStringLiteral("componentstyle\\componentstyle.xml"));
        // The page types are the children of the TBody element under the element named after the
        // project's frame; the name of each child becomes one entry.
        const XmlNode body =
            docread::sub(XMLDocumentStyle.documentElement().findChild(OpenProject->projectFrame), "TBody");
        for (const XmlNode& style : body.children())
            ComboBoxPageType->addItem(docread::subText(style, "name"));
    } catch (const std::exception& e) {
        platform::ui::message(QString::fromUtf8(e.what()));
    }
    // This is just the starting choice; the page's stored type replaces it below when the list
    // contains it.
    if (ComboBoxPageType->count() > 0)
        ComboBoxPageType->setCurrentIndex(0);

    if (OpenPage->currentTab < 0 || !OpenPage->XMLDocumentPage)
        return;
    // pageTreeEntry compares against pageId, so it is set before the lookup. Text that is not a
    // number gives 0.
    pageId = OpenPage->tabPageIds.value(OpenPage->currentTab).trimmed().toInt();
    const XmlNode entry = pageTreeEntry();
    EditName->setText(docread::subText(entry, "name"));
    EditHtml->setText(docread::subText(entry, "htmlfile"));
    EditXmlSource->setText(docread::subText(entry, "fliename"));
    const QString stamp = docread::subText(entry, "update");
    // An empty stamp is not converted and leaves the field empty.
    EditUpdate->setText(silently(QString(), [&] { return stamp.isEmpty() ? QString() : TFormHttp::stampToLocalText(stamp); }));
    EditUser->setText(docread::subText(entry, "user"));
    EditBackgroundColor->setText(pageText("backgroundColor"));
    showSwatch(EditBackgroundColor->text());
    EditBackground->setText(pageText("background"));
    showStored(ComboBoxBackgroundPosition, pageText("backgroundPosition"));
    showStored(ComboBoxBackgroundSize, pageText("backgroundSize"));
    showStored(ComboBackgroundRepeat, pageText("backgroundRepeat"));
    // Width and height are filled again by loadPageSize on the first show, after the terminal and
    // size type lists have been set up.
    EditPageWidth->setText(pageText("pageWidth"));
    EditPageHeight->setText(pageText("pageHeight"));
    showStored(ComboBoxPageType, pageText("pageType"));
    // Alignment is stored as the index of the entry, not as its text: "2" selects right alignment.
    // Anything that is not a number from 0 to 2 leaves the default, centred.
    const QString align = pageText("pageAlign");
    int alignIndex = 0;
    if (!align.isEmpty() && TFormFunction::strToInt(align, alignIndex) && alignIndex >= 0 && alignIndex < 3)
        ComboBoxPageAlign->setCurrentIndex(alignIndex);
}

void TFormPageProperty::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("页面属性"), 10031));
    // The order of these entries is part of the page format, because ButtonOkClick stores the
    // index: 0 is centred, 1 left, 2 right. Translating the texts is harmless, reordering them
    // would change the meaning of stored pages.
    ComboBoxPageAlign->clear();
    ComboBoxPageAlign->addItems({getLangText(QStringLiteral("居中对齐"), 10053), getLangText(QStringLiteral("左对齐"), 10051),
                                 getLangText(QStringLiteral("右对齐"), 10052)});
    ComboBoxPageAlign->setCurrentIndex(0);
    // Outside html5 projects type and alignment cannot be changed, but ButtonOkClick still writes
    // the values these boxes show.
    const bool html5 = OpenProject && OpenProject->isJsFrame(QStringLiteral("html5"));
    ComboBoxPageAlign->setEnabled(html5);
    ComboBoxPageType->setEnabled(html5);
    sizeGroup->LabelPageWidth->setText(getLangText(QStringLiteral("页面宽度："), 10176));
    sizeGroup->LabelPageHeight->setText(getLangText(QStringLiteral("页面高度："), 10542));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

// Finds the entry whose id equals pageId, or gives a null node when no project is open or no id
// fits. The node refers into the project document, so ButtonOkClick can change the entry through
// it and then save that document.
XmlNode TFormPageProperty::pageTreeEntry() const
{
    if (!OpenProject)
        return {};
    const XmlNode tree = OpenProject->XMLDocument.documentElement().findChild(QStringLiteral("treeView"));
    for (const XmlNode& entry : tree.children()) {
        int id = 0;
        // Ids are compared as numbers after trimming, so a stored " 7 " matches page 7. Entries
        // whose id is not a number are passed over, and the first match wins.
        if (TFormFunction::strToInt(docread::subText(entry, "id").trimmed(), id) && id == pageId)
            return entry;
    }
    return {};
}

void TFormPageProperty::showSwatch(const QString& colourText)
{
    const QString t = TFormFunction::trimmed(colourText);
    QPalette pal = panelBackgroundColor->palette();
    // An empty colour is shown as white. Only the swatch changes here, the text field is left to
    // the caller.
    pal.setColor(QPalette::Window,
                 t.isEmpty() ? QColor(Qt::white) : platform::toQColor(TFormFunction::htmlColorToColor(t)));
    panelBackgroundColor->setPalette(pal);
}

void TFormPageProperty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive several show events. The flag limits loading to the first, so hiding
    // and showing it again does not overwrite sizes the user has typed.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

bool TFormPageProperty::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the press here; the label does not see it.
    if (watched == panelBackgroundColor && event->type() == QEvent::MouseButtonPress) {
        panelBackgroundColorClick();
        return true;
    }
    if (watched == EditBackgroundColor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditBackgroundColorKeyDown();
            return true; // Enter here checks the colour; it does not press OK
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormPageProperty::loadPageSize()
{
    // A Bootstrap project uses preset screens, so size type and orientation are not passed to the
    // group in that case.
    if (sizeGroup->bootstrap()) {
        sizeGroup->fillBootstrap(pageText("terminal"), pageText("pageWidth"), pageText("pageHeight"));
        return;
    }
    sizeGroup->fillFromStored(pageText("terminal"), pageText("sizeType"), pageText("pageWidth"), pageText("pageHeight"),
                              pageText("crossScreen"));
}

void TFormPageProperty::EditBackgroundColorKeyDown()
{
    const QString text = EditBackgroundColor->text();
    // A text that is refused stays in the field for correction, and the swatch keeps the last
    // colour it showed.
    if (TFormFunction::isColorTextWrong(text))
        return;
    // Text made up of spaces counts as no colour. Otherwise the outer blanks are dropped, so "
    // #ff0000 " becomes "#ff0000", and the swatch is drawn from the cleaned text.
    if (TFormFunction::stripSpaces(text).isEmpty())
        EditBackgroundColor->clear();
    else
        EditBackgroundColor->setText(TFormFunction::trimmed(text));
    showSwatch(EditBackgroundColor->text());
}

void TFormPageProperty::panelBackgroundColorClick()
{
    if (!Program)
        return;
    const QString picked = Program->pickColor(EditBackgroundColor->text());
    // An empty result means no colour was chosen, so field and swatch keep their values.
    if (picked.isEmpty())
        return;
    EditBackgroundColor->setText(picked);
    showSwatch(picked);
}

void TFormPageProperty::SpeedButtonBackgroundColorFreeClick()
{
    EditBackgroundColor->clear();
    showSwatch(QString());
}

// Takes an image into the project's "files" folder and shows its name. The copy is made at once,
// so cancelling the dialog afterwards does not remove it; the page itself refers to the image only
// after OK.
void TFormPageProperty::SpeedButtonBackgroundClick()
{
    if (!Program)
        return;
    const QString path = Program->pickImage();
    if (path.isEmpty())
        return;
    const QFileInfo picked(platform::fs::native(path));
    const QString files = OpenProject->projectDir + QStringLiteral("files");
    const QString folder = QFileInfo(platform::fs::native(files)).absoluteFilePath();
    // Both folders are made absolute before they are compared, without regard to letter case. An
    // image that already lies in the project folder is not copied onto itself.
    if (picked.absolutePath().compare(folder, Qt::CaseInsensitive) != 0)
        platform::fs::copyFile(picked.absoluteFilePath(), files + QLatin1Char('\\') + picked.fileName(), true);
    // Only the file name is kept, without its folder, which is why the image must be present in
    // "files".
    EditBackground->setText(picked.fileName());
}

void TFormPageProperty::SpeedButtonClearImageClick() { EditBackground->clear(); }

void TFormPageProperty::openSourceFile()
{
    if (!OpenProject)
        return;
    // Only a page file of this project is opened, never what a project file names elsewhere.
    const QString name = EditXmlSource->text();
    // The extension is accepted in any letter case, and an empty field fails the test. For
    // example, "page3.xml" leads to "pages\page3.xml" below the project folder.
    if (!platform::fs::isBareName(name) || !name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return;
    const QString path = OpenProject->projectDir + QStringLiteral("pages\\") + name;
    if (platform::fs::fileExists(path))
        platform::shell::openPath(path);
}

bool TFormPageProperty::isUsableHtmlName(const QString& name)
{
    const QString t = name.trimmed();
    // The part before the first dot must not be empty, since rebaseHtmlIds uses it as the prefix
    // of the component ids: ".htm" fails, "shop.htm" passes.
    if (TFormFunction::nthField(t, QLatin1Char('.'), 1).isEmpty() || t.contains(QLatin1String("..")))
        return false;
    // Path separators, the drive colon, both kinds of quotes and control characters are refused;
    // one such character is enough.
    for (const QChar c : t)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('"')
            || c == QLatin1Char('\'') || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

// The checks come before the first write, so a refused input leaves project and page untouched and
// the dialog open. After that the order matters: project entry, page values, ids, page file, live
// widgets, and the snapshot last.
void TFormPageProperty::ButtonOkClick()
{
    if (!settingsui::pageSizeFieldsValid(EditPageWidth, EditPageHeight))
        return;
    if (!OpenPage || OpenPage->currentTab < 0 || !OpenPage->XMLDocumentPage)
        return;
    pageId = OpenPage->tabPageIds.value(OpenPage->currentTab).trimmed().toInt();
    const QString html = EditHtml->text();
    // The name of the project's index file is reserved: with an indexFileName of "index",
    // "index.htm" is refused, even with blanks around it.
    if (html.trimmed() == OpenProject->indexFileName + QStringLiteral(".htm")) {
        platform::ui::message(getLangText(QStringLiteral("不能使用："), 10269) + OpenProject->indexFileName
                              + QStringLiteral(".htm"));
        EditHtml->setFocus();
        return;
    }
    // The name becomes a file of the generated site: it must stay a plain name there.
    if (!isUsableHtmlName(html)) {
        platform::ui::message(getLangText(QStringLiteral("HTML文件名不正确！"), 0));
        EditHtml->setFocus();
        return;
    }
    XmlNode tree = OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView"));
    // The page's own entry is left out by its id, so confirming with an unchanged name is not
    // reported as a duplicate.
    for (const XmlNode& entry : tree.children())
        if (docread::subText(entry, "htmlfile") == html && docread::subText(entry, "id") != QString::number(pageId)) {
            platform::ui::message(getLangText(QStringLiteral("html文件名重复！"), 10211));
            EditHtml->setFocus();
            return;
        }
    XmlNode entry = pageTreeEntry();
    if (entry.isNull())
        return;
    // The new name has to be in the tree before rebaseHtmlIds runs, because that method reads it
    // from there and not from the field.
    entry.child(QStringLiteral("htmlfile")).setText(html);
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + OpenProject->projectFileName);

    XmlNode page = OpenPage->XMLDocumentPage->documentElement();
    // Writes one setting under the name pageText reads it by. Note crossScreen below: ticked is
    // stored as "0" and unticked as empty text, and on loading any text that is not empty counts
    // as ticked. For pageAlign, an index of -1 is stored as 0.
    const auto set = [&](const char* name, const QString& value) { page.child(QLatin1String(name)).setText(value); };
    set("pageType", ComboBoxPageType->currentText());
    set("backgroundColor", EditBackgroundColor->text());
    set("background", EditBackground->text());
    set("backgroundPosition", ComboBoxBackgroundPosition->currentText());
    set("backgroundSize", ComboBoxBackgroundSize->currentText());
    set("backgroundRepeat", ComboBackgroundRepeat->currentText());
    set("pageWidth", EditPageWidth->text());
    set("pageHeight", EditPageHeight->text());
    set("pageAlign", QString::number(qMax(0, ComboBoxPageAlign->currentIndex())));
    set("terminal", sizeGroup->terminal());
    set("sizeType", sizeGroup->sizeType());
    set("crossScreen", CheckBoxSrossScreen->isChecked() ? QStringLiteral("0") : QString());

    // This changes the page document in memory, so it belongs before the save that follows.
    rebaseHtmlIds();
    const QString file =
        OpenProject->projectDir + QStringLiteral("pages\\") + OpenPage->tabPageFiles.value(OpenPage->currentTab);
    OpenPage->XMLDocumentPage->saveToFile(file);

    // The marker widgets are named after the page file, not after the HTML file: "page3.xml" gives
    // "page3PageHeightSigns" and "page3PageWidthSigns".
    const QString base =
        TFormFunction::nthField(OpenPage->tabPageFiles.value(OpenPage->currentTab), QLatin1Char('.'), 1);
    const int width = EditPageWidth->text().toInt();
    QWidget* heightMarker = Selection->getComponent(base + QStringLiteral("PageHeightSigns"));
    // With an empty height field the height of the screen's work area stands in, both for the
    // marker position and for the viewport below. The marker itself is hidden in that case.
    int heightTop = TProgram::workArea().height();
    if (!TFormFunction::trimmed(EditPageHeight->text()).isEmpty())
        heightTop = EditPageHeight->text().toInt();
    if (heightMarker) {
        heightMarker->setVisible(!TFormFunction::trimmed(EditPageHeight->text()).isEmpty());
        heightMarker->move(heightMarker->x(), heightTop);
    }
    if (QWidget* widthMarker = Selection->getComponent(base + QStringLiteral("PageWidthSigns")))
        widthMarker->move(width, widthMarker->y());
    OpenPage->showPageTerminal();

    // Brings the size of the page's viewport component into line. The loop ends at the first
    // TJViewport, whether or not it needed a change.
    for (XmlNode component : page.child(QStringLiteral("componet")).children()) {
        if (docread::subText(component, "type") != QLatin1String("TJViewport"))
            continue;
        if (docread::subText(component, "width") == EditPageWidth->text()
            && docread::subText(component, "height") == EditPageHeight->text())
            break;
        // Document and live widget are changed together so that they stay the same size. The page
        // was already saved above, hence the second save for this change.
        component.child(QStringLiteral("width")).setText(EditPageWidth->text());
        component.child(QStringLiteral("height")).setText(QString::number(heightTop));
        if (QWidget* live = Selection->getComponent(docread::subText(component, "name")))
            live->resize(width, heightTop);
        OpenPage->XMLDocumentPage->saveToFile(file);
        break;
    }
    if (FormLayout)
        FormLayout->relayoutPage();
    OpenPage->markModified();
    // The snapshot is taken after the ids, the settings and the viewport have been updated, so it
    // holds the finished state.
    OpenPage->savePage(QStringLiteral("redo"));
    accept();
}

// Gives component ids the HTML base name as prefix and then updates the scripts that mention them.
// With "shop.htm", "page3_button1" becomes "shop_button1". The new names are collected first, so
// each script is rewritten once with the full set.
void TFormPageProperty::rebaseHtmlIds()
{
    guarded(138, [&] {
        const QString base = TFormFunction::trimmed(TFormFunction::nthField(docread::subText(pageTreeEntry(), "htmlfile"),
                                                                           QLatin1Char('.'), 1));
        XmlNode page = OpenPage->XMLDocumentPage->documentElement();
        const QList<XmlNode> components = page.child(QStringLiteral("componet")).children();
        // Holds the ids in use at each moment and is kept current during the loop, so a clash is
        // found with untouched ids as well as with those just renamed.
        QSet<QString> ids;
        for (const XmlNode& c : components)
            ids.insert(docread::subText(c, "htmlId"));
        // Every id that changes, so the scripts follow each of them whatever its prefix.
        QHash<QString, QString> renamed; // lower-cased old id -> new id
        for (XmlNode component : components) {
            XmlNode htmlId = component.child(QStringLiteral("htmlId"));
            const QString old = htmlId.text();
            // The prefix is what stands before the first underscore. An empty id, or one that
            // begins with an underscore, has none and is left alone.
            const QString prefix = TFormFunction::trimmed(TFormFunction::nthField(old, QLatin1Char('_'), 1));
            if (prefix.isEmpty())
                continue;
            QString next = old;
            // The underscore is part of the search text, so an id without one, such as "button1",
            // stays unchanged and is skipped by the comparison below.
            docread::replaceFirst(next, prefix + QLatin1Char('_'), base + QLatin1Char('_'));
            if (next == old)
                continue;
            // For example, "a_btn" and "b_btn" would both become "shop_btn": the first gets the
            // name, the second stays "b_btn" and is logged.
            if (ids.contains(next)) {
                // Two components would share an id: this one keeps its own.
                Program->errorLog(QStringLiteral("error: 138\nrebase skipped: %1 would duplicate %2").arg(old, next));
                continue;
            }
            ids.remove(old);
            ids.insert(next);
            htmlId.setText(next);
            // The keys are lower-cased, so old ids that differ only in letter case share one key;
            // the first of them decides the replacement.
            if (!renamed.contains(old.toLower()))
                renamed.insert(old.toLower(), next);
        }
        if (renamed.isEmpty())
            return;
        // Gathers the script texts to rewrite: the page script, the body events and the events of
        // each component. The XmlNode copies still refer to the document, so setText on them
        // changes the page.
        QList<XmlNode> scripts{page.child(QStringLiteral("scriptText"))};
        for (const XmlNode& event : page.child(QStringLiteral("bodyEvents")).children())
            scripts << XmlNode(event).child(QStringLiteral("eventText"));
        for (XmlNode component : components)
            for (const XmlNode& event : component.child(QStringLiteral("events")).children())
                scripts << XmlNode(event).child(QStringLiteral("eventText"));
        for (XmlNode script : scripts) {
            const QString text = script.text();
            if (text.isEmpty())
                continue;
            const QString next = renamedIds(text, renamed);
            if (next != text)
                script.setText(next);
        }
    });
}

// Builds the result in a separate string and does not scan inserted ids again, so a new id that
// equals another old id is not renamed a second time.
QString TFormPageProperty::renamedIds(const QString& text, const QHash<QString, QString>& renamed)
{
    // An id stands in a script as a whole word, or as the start of one that goes on with
    // "_" (page3_button1_obj), in any letter case; the longest id that fits is taken.
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!word(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && word(text[end]))
            ++end;
        const QString run = text.mid(i, end - i);
        const QString lower = run.toLower();
        qsizetype cut = run.size();
        QString found;
        // Tries the whole word, then shorter beginnings that end before an underscore.
        // "page3_button1_obj" is tried at length 17, then 13, where "page3_button1" matches.
        // "page3_button10" is tried whole and then as "page3", so it is never taken for
        // "page3_button1".
        while (cut > 0) {
            const auto it = renamed.constFind(lower.left(cut));
            if (it != renamed.constEnd()) {
                found = it.value();
                break;
            }
            // Searching from cut - 1 steps past the underscore found before, so cut shrinks each
            // time. The loop ends at -1 when none is left, or at 0 for a leading underscore.
            cut = lower.lastIndexOf(QLatin1Char('_'), cut - 1);
        }
        // The rest of the word is taken from the original text, so "_Obj" keeps its letter case
        // although the lookup was done in lower case.
        out += found.isEmpty() ? run : found + run.mid(cut);
        i = end;
    }
    return out;
}
