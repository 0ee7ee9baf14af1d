/*
 * Runs the property sheet's row buttons and colour swatches. Constant tables map a control's name
 * to what it acts on, and connectButtons walks them to wire the controls; each handler then takes
 * a name and looks up its table entry again. Choosing a file, picking a colour and clearing a row
 * share one path: change the row's edit, send a writeXml command, run the binding's setter if
 * there is one, then save the page state and mark the page modified. Buttons that open an editor
 * stop once it is open. Handlers lean on shared globals such as OpenPage, OpenProject, Program and
 * Selection.
 */
#include "binding/mainFu.h"
#include "components/UnitImageButtonBase.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/stdctrls.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/property_openers.h"
#include "properties/sheet_binding.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryFile>
#include <QToolButton>

namespace sheetbuttons_detail {

// "..." buttons that open an editor: the editor writes back and sends its command itself.
enum class Opener { Style, Menu, List, Link, MutiText, Target, Bullet, Tabs, Script, TableData, ChartData, Action, ResultShow };

// One button that opens an editor. The button name is the lookup key in both connectButtons and
// openEditor, so it has to be unique within the table.
struct EditorButton {
    const char* button;
    const char* focus; // control that takes the focus first; "" for none
    Opener opener;
    // Passed on by the Link, Target and Action openers alone, and "" elsewhere. It lets one picker
    // serve several rows: SpeedButtonPanelLink3 opens the same link picker as SpeedButtonLink but
    // passes "FormPropertyPanelLink3".
    const char* caller;
};

constexpr EditorButton kEditorButtons[] = {
    {"SpeedButtonStyle", "EditStyle", Opener::Style, ""},
    {"SpeedButtonMenu", "TreeViewMenu", Opener::Menu, ""},
    {"SpeedButtonList", "", Opener::List, ""},
    {"SpeedButtonLink", "EditLink", Opener::Link, "FormProperty"},
    {"SpeedButtonMutiText", "", Opener::MutiText, ""},
    {"SpeedButtonPanelLink", "EditPanelLink", Opener::Link, "FormPropertyPanelLink"},
    {"SpeedButtonPanelLink1", "EditPanelLink1", Opener::Link, "FormPropertyPanelLink1"},
    {"SpeedButtonPanelLink2", "EditPanelLink2", Opener::Link, "FormPropertyPanelLink2"},
    {"SpeedButtonPanelLink3", "EditPanelLink3", Opener::Link, "FormPropertyPanelLink3"},
    {"SpeedButtonPanelLink4", "EditPanelLink4", Opener::Link, "FormPropertyPanelLink4"},
    {"SpeedButtonPanelLink5", "EditPanelLink5", Opener::Link, "FormPropertyPanelLink5"},
    {"SpeedButtonPanelLink6", "EditPanelLink6", Opener::Link, "FormPropertyPanelLink6"},
    {"SpeedButtonTarget", "EditTarget", Opener::Target, "FormProperty"},
    {"SpeedButtonBullet", "", Opener::Bullet, ""},
    {"SpeedButtonTabs", "ListBoxTabs", Opener::Tabs, ""},
    {"SpeedButtonScript", "", Opener::Script, ""},
    {"SpeedButtonTableData", "", Opener::TableData, ""},
    {"SpeedButtonChartData", "", Opener::ChartData, ""},
    {"SpeedButtonTitleRightLink", "EditTitleRightLink", Opener::Link, "FormPropertyTitleRight"},
    {"SpeedButtonTitleRightTarget", "EditTitleRightTarget", Opener::Target, "FormPropertyTitleRight"},
    {"SpeedButtonAction", "EditAction", Opener::Action, "FormProperty"},
    {"SpeedButtonResultShow", "EditResultShow", Opener::ResultShow, ""},
};

// Rows whose "..." picks a file into the project's "files" folder.
struct FileButton {
    const char* button;
    // Receives the bare file name that importProjectFile returns, not the path the user picked.
    const char* edit;
    const char* command;
    const char* setter; // "" for none
    bool image;         // the image row also stores the size and re-lays out
    bool flash;         // a Flash file rather than a picture
};

// The hover and BackgroundLevel rows have no setter, so a pick there is written through the
// command without a setter call on the selection.
constexpr FileButton kFileButtons[] = {
    {"SpeedButtonImage", "EditImage", "writeXmlImage", "applyImage", true, false},
    {"SpeedButtonTitleBackground", "EditTitleBackground", "writeXmlTitleBackground", "applyTitleBackground", false, false},
    {"SpeedButtonHover", "EditHover", "writeXmlHover", "", false, false},
    {"SpeedButtonHover1", "EditHover1", "writeXmlHover1", "", false, false},
    {"SpeedButtonHover2", "EditHover2", "writeXmlHover2", "", false, false},
    {"SpeedButtonBackgroundLevel1", "EditBackgroundLevel1", "writeXmlBackgroundLevel1", "", false, false},
    {"SpeedButtonBackgroundLevel2", "EditBackgroundLevel2", "writeXmlBackgroundLevel2", "", false, false},
    {"SpeedButtonFlash", "EditFlash", "writeXmlFlash", "applyFlash", false, true},
};

// Pairs a colour panel with the edit holding its colour text. pickSwatchColour searches by panel,
// swatchOfEdit by edit, so neither name may appear twice.
struct Swatch {
    const char* panel;
    const char* edit;
};

// Names are compared case-sensitively, so the lower-case "panel" of the first two entries matters.
// Each edit name must start with "Edit" and continue with the suffix of its writeXml and apply
// names, because pickSwatchColour builds both from it.
constexpr Swatch kSwatches[] = {
    {"panelBackgroundColor", "EditBackgroundColor"}, {"panelBackgroundColor2", "EditBackgroundColor2"},
    {"PanelBoderColor", "EditBoderColor"},           {"PanelFontColor", "EditFontColor"},
    {"PanelFontColor2", "EditFontColor2"},           {"PanelFontIconColor", "EditFontIconColor"},
    {"PanelFontIconColor2", "EditFontIconColor2"},
};

// Swatch colour an "X" resets to.
enum class Reset { None, White, Black, LineColour, WhiteOrTitleBar };

// One "X" button and the steps clearRow takes for it. The flags cover the differences between
// rows, so a new row needs a table entry and no new handler.
struct ClearButton {
    const char* button;
    const char* edits; // comma-separated: the row's edit and its id edit
    // Colour for the swatch that belongs to the first name in edits; None leaves swatches alone.
    Reset reset;
    const char* command;
    const char* setter; // "" for none
    bool relayout;
    bool markFirst; // mark, then save; otherwise save, then mark
    // Runs storeImageSize after the setter, so the recorded size is that of the component once its
    // image has been cleared.
    bool imageSteps;
};

// Names are spelt out because they follow no single pattern: compare "SpeedButtonHover1Free" with
// "SpeedButtonFontColorFree2", and the id edit "EditPanelId3" with "EditTitleRightLinkId". The
// bullet row and the seven colour rows mark the page before saving; the others save first.
constexpr ClearButton kClearButtons[] = {
    {"SpeedButtonImageFree", "EditImage", Reset::None, "writeXmlImage", "applyImage", false, false, true},
    {"SpeedButtonTitleBackgroundFree", "EditTitleBackground", Reset::None, "writeXmlTitleBackground", "applyTitleBackground", false, false, false},
    {"SpeedButtonHoverFree", "EditHover", Reset::None, "writeXmlHover", "", false, false, false},
    {"SpeedButtonHover1Free", "EditHover1", Reset::None, "writeXmlHover1", "", false, false, false},
    {"SpeedButtonHover2Free", "EditHover2", Reset::None, "writeXmlHover2", "", false, false, false},
    {"SpeedButtonBackgroundLevel1Free", "EditBackgroundLevel1", Reset::None, "writeXmlBackgroundLevel1", "", false, false, false},
    {"SpeedButtonBackgroundLevel2Free", "EditBackgroundLevel2", Reset::None, "writeXmlBackgroundLevel2", "", false, false, false},
    {"SpeedButtonFlashFree", "EditFlash", Reset::None, "writeXmlFlash", "applyFlash", false, false, false},
    {"SpeedButtonLinkFree", "EditLink,EditLinkId", Reset::None, "writeXmlLink", "", false, false, false},
    {"SpeedButtonTargetFree", "EditTarget,EditTargetId", Reset::None, "writeXmlTarget", "", false, false, false},
    {"SpeedButtonActionFree", "EditAction,EditActionId", Reset::None, "writeXmlAction", "", false, false, false},
    {"SpeedButtonResultShowFree", "EditResultShow,EditResultShowId", Reset::None, "writeXmlResultShow", "", false, false, false},
    {"SpeedButtonTitleRightLinkFree", "EditTitleRightLink,EditTitleRightLinkId", Reset::None, "writeXmlTitleRightLink", "", false, false, false},
    {"SpeedButtonTitleRightTargetFree", "EditTitleRightTarget,EditTitleRightTargetId", Reset::None, "writeXmlTitleRightTarget", "", false, false, false},
    {"SpeedButtonPanelLinkFree", "EditPanelLink,EditPanelId", Reset::None, "writeXmlPanelLink", "applyPanelLink", false, false, false},
    {"SpeedButtonPanelLink1Free", "EditPanelLink1,EditPanelId1", Reset::None, "writeXmlPanelLink1", "applyPanelLink1", false, false, false},
    {"SpeedButtonPanelLink2Free", "EditPanelLink2,EditPanelId2", Reset::None, "writeXmlPanelLink2", "applyPanelLink2", false, false, false},
    {"SpeedButtonPanelLink3Free", "EditPanelLink3,EditPanelId3", Reset::None, "writeXmlPanelLink3", "applyPanelLink3", false, false, false},
    {"SpeedButtonPanelLink4Free", "EditPanelLink4,EditPanelId4", Reset::None, "writeXmlPanelLink4", "applyPanelLink4", false, false, false},
    {"SpeedButtonPanelLink5Free", "EditPanelLink5,EditPanelId5", Reset::None, "writeXmlPanelLink5", "applyPanelLink5", false, false, false},
    {"SpeedButtonPanelLink6Free", "EditPanelLink6,EditPanelId6", Reset::None, "writeXmlPanelLink6", "applyPanelLink6", false, false, false},
    {"SpeedButtonBulletFree", "EditBullet", Reset::None, "writeXmlBullet", "applyBullet", true, true, false},
    {"SpeedButtonBackgroundColorFree", "EditBackgroundColor", Reset::WhiteOrTitleBar, "writeXmlBackgroundColor", "applyBackgroundColor", false, true, false},
    {"SpeedButtonBackgroundColorFree2", "EditBackgroundColor2", Reset::White, "writeXmlBackgroundColor2", "applyBackgroundColor2", false, true, false},
    {"SpeedButtonBoderColorFree", "EditBoderColor", Reset::LineColour, "writeXmlBoderColor", "applyBoderColor", false, true, false},
    {"SpeedButtonFontColorFree", "EditFontColor", Reset::Black, "writeXmlFontColor", "applyFontColor", false, true, false},
    {"SpeedButtonFontColorFree2", "EditFontColor2", Reset::Black, "writeXmlFontColor2", "applyFontColor2", false, true, false},
    {"SpeedButtonFontIconColorFree", "EditFontIconColor", Reset::Black, "writeXmlFontIconColor", "applyFontIconColor", false, true, false},
    {"SpeedButtonFontIconColorFree2", "EditFontIconColor2", Reset::Black, "writeXmlFontIconColor2", "applyFontIconColor2", false, true, false},
};

// Carries a command name and no value, so callers must put the new text in the row's edit before
// calling. Without a main form it does nothing.
void buttonWrite(const QString& command)
{
    if (FormMainFuFu)
        FormMainFuFu->writeXml(command);
}

// The tables use "" for a row without a setter. A null pointer is not allowed, since the first
// character is read straight away.
void applySetter(const char* setter)
{
    if (*setter)
        bindingdispatch::apply(QLatin1String(setter));
}

void buttonRelayout()
{
    if (FormLayout)
        FormLayout->relayoutPage();
}

// Takes the colour with red in the lowest byte, the reverse of the order QColor's constructor is
// given: 0x0080FF becomes red 255, green 128, blue 0. Bits above the low 24 are ignored.
void buttonPaint(QWidget* swatch, uint32_t bgr)
{
    if (!swatch)
        return;
    // Works on a copy of the palette, so the swatch changes only when the copy is set back.
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    swatch->setPalette(p);
}

// Reverse lookup from edit to panel; an edit without a swatch gives an empty string.
QString swatchOfEdit(const QString& edit)
{
    for (const Swatch& s : kSwatches)
        if (edit == QLatin1String(s.edit))
            return QLatin1String(s.panel);
    return QString();
}

} // namespace sheetbuttons_detail

using namespace sheetbuttons_detail;

// Makes sure the picked file is in the project's "files" folder and returns its bare name: a
// picture a.png from elsewhere is copied to files\a.png and "a.png" comes back. A file already
// there is used as it is. An empty result means the copy failed and the user has been told, so
// callers stop without changing the row.
QString TFormProperty::importProjectFile(const QString& path)
{
    const QFileInfo picked(platform::fs::native(path));
    // projectDir has to end with a separator, as "files" is appended directly.
    const QString files = OpenProject->projectDir + QStringLiteral("files");
    const QString folder = platform::fs::native(files);
    // Canonical paths: "files" reached through another spelling or a link is still "files".
    const QString pickedFolder = QFileInfo(picked.absolutePath()).canonicalFilePath();
    const QString filesFolder = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so an empty filesFolder means the
    // folder has yet to be created. Without that test, two empty paths would compare equal and the
    // copy would be skipped.
    if (filesFolder.isEmpty() || pickedFolder.compare(filesFolder, Qt::CaseInsensitive) != 0) {
        QDir().mkpath(folder);
        if (!platform::fs::copyFile(picked.absoluteFilePath(), files + QLatin1Char('\\') + picked.fileName(), true)) {
            platform::ui::message(QStringLiteral("无法复制文件到项目的files文件夹：") + picked.fileName());
            return QString();
        }
    }
    return picked.fileName();
}

// Records the size of the first selected component, and for an image button also the size of its
// picture. Call it after the image setter has run, because it reads the picture the button holds
// at that moment.
void TFormProperty::storeImageSize()
{
    QWidget* c =
        Selection->selectedNames.isEmpty() ? nullptr : Selection->getComponent(Selection->selectedNames.first());
    if (!c)
        return;
    Selection->showSize(c);
    buttonWrite(QStringLiteral("writeXmlSize"));
    // The component size above is stored for every class; the picture size below is for this class
    // alone.
    if (platform::classNameOf(c) != QLatin1String("TJImageButton"))
        return;
    auto* button = qobject_cast<TImageButtonBase*>(c);
    // A button without a picture yields a null QImage, whose width and height are 0, so the text
    // becomes "0|0"; a 120 by 40 picture gives "120|40".
    const QImage picture = button && button->image ? button->image->Picture() : QImage();
    EditImageSize->setText(QStringLiteral("%1|%2").arg(picture.width()).arg(picture.height()));
    buttonWrite(QStringLiteral("writeXmlImageSize"));
}

// Wires whichever of the table's controls fresh returns and skips the rest, so a table may name a
// control that is absent.
void TFormProperty::connectButtons()
{
    // Capturing b by reference is sound here because it refers to an element of a constexpr array
    // at namespace scope, which outlives the loop and the connection. A table built locally would
    // leave the lambda dangling.
    for (const EditorButton& b : kEditorButtons)
        if (auto* button = fresh<QToolButton>(QLatin1String(b.button)))
            connect(button, &QToolButton::clicked, this, [this, &b] { openEditor(b.button); });
    for (const FileButton& b : kFileButtons)
        if (auto* button = fresh<QToolButton>(QLatin1String(b.button)))
            connect(button, &QToolButton::clicked, this, [this, &b] { chooseFile(b.button); });
    for (const ClearButton& b : kClearButtons)
        if (auto* button = fresh<QToolButton>(QLatin1String(b.button)))
            connect(button, &QToolButton::clicked, this, [this, &b] { clearRow(b.button); });
    // Swatches are plain widgets with no clicked signal, so their mouse events reach the sheet
    // through an event filter.
    for (const Swatch& s : kSwatches)
        if (QWidget* panel = fresh(QLatin1String(s.panel)))
            panel->installEventFilter(this);
}

// Focuses the row's control, then opens the editor for the button's Opener value. An unknown name
// does nothing. The page is neither saved nor marked here, since the editors report their own
// changes.
void TFormProperty::openEditor(const QString& buttonName)
{
    const EditorButton* b = nullptr;
    for (const EditorButton& e : kEditorButtons)
        if (buttonName == QLatin1String(e.button))
            b = &e;
    if (!b)
        return;
    // An empty name skips the focus step, and so does a control that is missing or not visible at
    // the moment.
    if (*b->focus)
        if (QWidget* f = control(QLatin1String(b->focus)); f && f->isVisible())
            f->setFocus();
    const QString caller = QLatin1String(b->caller);
    switch (b->opener) {
    case Opener::Style:
        propertyopeners::openStyleSelect();
        break;
    case Opener::Menu:
        propertyopeners::openMenuEditor();
        break;
    case Opener::List:
        propertyopeners::openListEditor();
        break;
    case Opener::Link:
        propertyopeners::openLinkPicker(caller);
        break;
    case Opener::MutiText:
        // Set before the editor opens, so code that runs during opening already sees this mode.
        if (OpenPage)
            OpenPage->editMode = QStringLiteral("editText");
        propertyopeners::openMutiTextEditor();
        break;
    case Opener::Target:
        propertyopeners::openTargetPicker(caller);
        break;
    case Opener::Bullet:
        // Projects on these two frameworks choose a font icon; others, or no open project, get the
        // bullet picker.
        if (OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap")))
            openFontIconDialog(QString());
        else
            propertyopeners::openBulletPicker();
        break;
    case Opener::Tabs:
        openTabsEditor();
        break;
    case Opener::Script:
        propertyopeners::openScriptEditor();
        break;
    case Opener::TableData:
        propertyopeners::openTableDataEditor();
        break;
    case Opener::ChartData:
        propertyopeners::openChartDataEditor();
        break;
    case Opener::Action:
        propertyopeners::openActionPicker(caller);
        break;
    case Opener::ResultShow:
        propertyopeners::openResultShowPicker();
        break;
    }
}

// Writes the current page to its file, copies that file to a temporary one and opens the tabs
// editor with the copy's path. It returns without opening the editor if there is no valid current
// tab or if making the copy fails.
void TFormProperty::openTabsEditor()
{
    if (!OpenPage || OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabPageFiles.size())
        return;
    // The page as it is now, for a cancel to restore: a copy of its own, not a shared file,
    // so two editors or two pages never restore each other's state.
    const QString page =
        OpenProject->projectDir + QStringLiteral("pages\\") + OpenPage->tabPageFiles[OpenPage->currentTab];
    // Has to come before the copy: the backup is read from this file, so without the save it would
    // hold an older state of the page.
    OpenPage->pageDocument().saveToFile(page);
    // Qt replaces the XXXXXX with a unique part. The object deletes its file when destroyed, so
    // the path handed to the editor is good only until this method returns.
    QTemporaryFile backup(QDir(platform::fs::native(Program->appPath + QStringLiteral("temp")))
                              .filePath(QStringLiteral("tabcontrolXXXXXX.xml")));
    if (!backup.open() || !QFile::exists(platform::fs::native(page)))
        return;
    QFile source(platform::fs::native(page));
    // The flush pushes buffered bytes to disk; the editor gets a path, not this object, and could
    // otherwise read an incomplete file.
    if (!source.open(QIODevice::ReadOnly) || backup.write(source.readAll()) < 0 || !backup.flush())
        return;
    // The kind is recognised by its displayed, translated text, so the ids used here must yield
    // the same strings that EditType shows. Kinds not listed keep the default caption, id 10315.
    const QString type = EditType->text();
    QString caption = getLangText(QStringLiteral("选项"), 10315);
    if (type == getLangText(QStringLiteral("轮播组件"), 10594))
        caption = getLangText(QStringLiteral("标题"), 10420);
    else if (type == getLangText(QStringLiteral("模板页面"), 10592) || type == getLangText(QStringLiteral("导航菜单"), 10583))
        caption = getLangText(QStringLiteral("菜单"), 10593);
    propertyopeners::openTabsEditor(platform::fs::designer(backup.fileName()), caption);
}

// Opens the icon picker and tells it whether to start afresh, which is the case on first use and
// after the project's framework has changed. With Bootstrap, Bootstrap, then Mobile_Html5_MUI, the
// flag is true, false, true, and the third call first closes the old picker.
void TFormProperty::openFontIconDialog(const QString& caller)
{
    // This local hides the fresh function that connectButtons uses, so that function can't be
    // called by its plain name in here.
    bool fresh = false;
    if (!iconDialogCreated) {
        iconDialogCreated = true;
        fresh = true;
    } else if (iconDialogFrame != OpenProject->projectFrame) {
        propertyopeners::closeFontIconPicker();
        fresh = true;
    }
    iconDialogFresh = fresh;
    propertyopeners::openFontIconPicker(caller, fresh);
    // Updated on each call, so the next one compares against the framework the picker was last
    // opened for.
    iconDialogFrame = OpenProject->projectFrame;
}

// Handles the "..." of a file row. Cancelling the dialog or failing to import leaves the edit, the
// stored value and the page untouched, because nothing is changed before both have succeeded.
void TFormProperty::chooseFile(const QString& buttonName)
{
    const FileButton* b = nullptr;
    for (const FileButton& f : kFileButtons)
        if (buttonName == QLatin1String(f.button))
            b = &f;
    if (!b || !Program)
        return;
    QLineEdit* e = edit(QLatin1String(b->edit));
    if (e->isVisible())
        e->setFocus();
    // The Flash row asks for a file directly and converts the result to the designer's path form;
    // the picture rows go through Program's own picker.
    const QString path = b->flash ? platform::fs::designer(platform::ui::openFile(QString(), QString(), QStringLiteral("*.swf (*.swf);;all(*.*) (*.*)")))
                                  : Program->pickImage();
    if (path.isEmpty())
        return;
    const QString name = importProjectFile(path);
    if (name.isEmpty())
        return;
    e->setText(name);
    buttonWrite(QLatin1String(b->command));
    applySetter(b->setter);
    // Runs after the setter so the size is taken from the new image, and the page is laid out
    // again once that size is stored.
    if (b->image) {
        storeImageSize();
        buttonRelayout();
    }
    OpenPage->savePage(QStringLiteral("redo"));
    OpenPage->markModified();
}

// Offers the edit's present colour as the starting value; an empty answer counts as cancelled and
// changes nothing.
void TFormProperty::pickSwatchColour(const QString& panelName)
{
    const Swatch* s = nullptr;
    for (const Swatch& w : kSwatches)
        if (panelName == QLatin1String(w.panel))
            s = &w;
    if (!s || !Program)
        return;
    QLineEdit* e = edit(QLatin1String(s->edit));
    const QString chosen = Program->pickColor(e->text());
    if (chosen.isEmpty())
        return;
    e->setText(chosen);
    buttonPaint(control(panelName), TFormFunction::htmlColorToColor(chosen));
    // Drops the four letters of "Edit": "EditFontColor" gives "FontColor", hence the command
    // "writeXmlFontColor" and the setter "applyFontColor".
    const QString key = QString::fromLatin1(s->edit).mid(4);
    buttonWrite(QStringLiteral("writeXml") + key);
    bindingdispatch::apply(QStringLiteral("apply") + key);
    OpenPage->savePage(QStringLiteral("redo"));
    OpenPage->markModified();
}

// Empties a row and carries the change through to the stored value, the component and the page
// state. It does nothing unless exactly one component is selected.
void TFormProperty::clearRow(const QString& buttonName)
{
    const ClearButton* b = nullptr;
    for (const ClearButton& c : kClearButtons)
        if (buttonName == QLatin1String(c.button))
            b = &c;
    if (!b || !isSingleSelection())
        return;
    const QStringList edits = QString::fromLatin1(b->edits).split(QLatin1Char(','));
    if (b->reset != Reset::None) {
        // Values use buttonPaint's byte order. White is the starting value, so Reset::White needs
        // no branch, and WhiteOrTitleBar stays white except for a title bar page, which gets the
        // light grey 247, 247, 247.
        uint32_t colour = 0xFFFFFF;
        if (b->reset == Reset::Black)
            colour = 0;
        else if (b->reset == Reset::LineColour)
            colour = Program->defaultLineColor;
        else if (b->reset == Reset::WhiteOrTitleBar && EditType->text() == getLangText(QStringLiteral("标题栏页面"), 10585))
            colour = 0xF7F7F7;
        // Only the swatch shows the reset colour; the edit itself is emptied below, so the stored
        // value is "no colour" rather than white or black.
        buttonPaint(control(swatchOfEdit(edits.first())), colour);
    }
    // Clears the id edit together with the visible one, as with "EditLink,EditLinkId"; otherwise
    // the id would still point at the old target. It comes before the write so the command finds
    // empty text.
    for (const QString& name : edits)
        if (QLineEdit* e = edit(name))
            e->clear();
    buttonWrite(QLatin1String(b->command));
    applySetter(b->setter);
    if (b->imageSteps)
        storeImageSize();
    if (b->relayout)
        buttonRelayout();
    // The order of marking and saving is fixed per row by the table, so keep both branches when
    // changing either.
    if (b->markFirst) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    } else {
        OpenPage->savePage(QStringLiteral("redo"));
        OpenPage->markModified();
    }
}
