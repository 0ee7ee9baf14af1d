/*
 * Runs a modal colour chooser: swatches painted into one image, number fields for RGBA and hex, an
 * opacity slider and two preview panels. Colours travel as integers with red in the low byte,
 * green in the next and blue in the third, and each input path refreshes the other fields from
 * such a value. Drawing works on the shared paletteImage, with builtInBottom and drawBottom
 * carrying the vertical position from one step to the next. Extra palettes and favourites come
 * from ConfColor.xml, which is read again at each redraw. The caller sets initialColor before
 * showModal, and acceptColor leaves the chosen text in Program->pickedColor.
 */
#include "properties/UnitColorWin.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QColorDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

TFormColorWin* FormColorWin = nullptr;

namespace colorwin_detail {

// Entry 0 is the neutral column and entries 1 to 27 are hues. Ramps need exactly 28 entries and
// accents 18, because builtInRows indexes them by those numbers and drawBuiltInPalette breaks
// lines by their sum.
constexpr const char* kLine1Ramp = "FFFFFF,FFFF00,E4FF00,BFFF00,80FF00,40FF00,00FF00,00FF40,00FF80,00FFBF,00FFFF,00E9FF,"
                                   "00BFFF,0080FF,0040FF,0000FF,4000FF,8000FF,BF00FF,FF00FF,FF00A9,FF006A,FF002A,FF0000,"
                                   "FF4000,FF8000,FFBF00,FFE900";
constexpr const char* kLine1Accents = "BE4C43,D04D47,D54B45,DA4E42,D24D4D,DA605C,DE5650,DF5758,DE5A52,DD5B51,E25948,"
                                      "E55E4E,F76A59,FF574A,FF6547,FF694F,FF6C51,FF6D45";
// Pairs with kLine1Ramp by position: entry i here is the dark end that hue i is blended toward, so
// reordering one list means reordering the other.
constexpr const char* kLine14Ramp = "000000,333300,2E3300,2E3D00,1E3D00,0F3D00,003D00,003D0F,00331A,003326,003333,002F33,"
                                    "003040,002040,001040,000040,100040,200040,300040,400040,40002A,40001A,40000A,400000,"
                                    "401000,402000,332600,332E00";
constexpr const char* kLine14Accents = "B64A55,121100,171101,1C2D01,1E3200,2D3001,C1E732,152500,3E5600,004818,2A3C00,"
                                       "006F3F,004227,03832E,007558,15ACA3,00312B,00417B";

QColor hexColor(const QString& six) { return QColor(QLatin1Char('#') + six); }

// name() gives "#rrggbb"; the "#" is cut off because drawBuiltInPalette puts it back in front of
// each entry.
QString hexOf(const QColor& c) { return c.name(QColor::HexRgb).mid(1).toUpper(); }

// Blends each channel on its own: t = 0 gives a, t = 1 gives b. Yellow FFFF00 mixed with white at
// 0.1 has blue 25.5, which rounds to 26, so the result is FFFF1A.
QColor colourMix(const QColor& a, const QColor& b, double t)
{
    const auto m = [t](int x, int y) { return int(platform::roundHalfEven(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

// Program may be null, which leaves confFile with the bare file name. The name is appended without
// a separator, so appPath has to end with one.
QString appPathOr() { return Program ? Program->appPath : QString(); }

// A file that fails to load and one without a root element both give false. Drawing then goes on
// with the built-in colours alone, and addFavourite starts a new root.
bool loadConf(platform::XmlDocument& doc, const QString& file)
{
    try {
        doc.loadFromFile(file);
        return !doc.documentElement().isNull();
    } catch (const platform::ETarvik&) {
        return false;
    }
}

bool isHexColour(const QString& text)
{
    // The length test comes first, so an empty text never reaches text[0]. "#F00" and "#FF0000"
    // have a valid length, "FF0000" without its "#" does not.
    if (!(text.size() == 4 || text.size() == 7) || text[0] != QLatin1Char('#'))
        return false;
    for (int i = 1; i < text.size(); ++i)
        if (!QChar(text[i]).isDigit() && !QStringLiteral("abcdefABCDEF").contains(text[i]))
            return false;
    return true;
}

bool colourInRange(const QString& text, int low, int high)
{
    if (!TFormFunction::isInteger(text))
        return false;
    bool ok = false;
    // toInt still reports failure for a run of digits too long for an int, so such a text counts
    // as out of range. Both bounds are included.
    const int v = text.toInt(&ok);
    return ok && v >= low && v <= high;
}

void colourPaintSwatch(QFrame* panel, uint32_t color)
{
    // The colour is kept in the panel's Window role, which is also where the system colour dialogs
    // read their starting colour from.
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    panel->setPalette(p);
}

} // namespace colorwin_detail

using namespace colorwin_detail;

// Gives 28 strings, a ramp and then an accent row for each of the 14 lines. drawBuiltInPalette
// relies on this alternation to place the gap and the line breaks.
QStringList TFormColorWin::builtInRows()
{
    // Line 1 and line 9 carry the full hues; 2..8 are tints, 10..13 shades toward line 14.
    const QStringList ramp1 = QString::fromLatin1(kLine1Ramp).split(QLatin1Char(','));
    const QStringList ramp14 = QString::fromLatin1(kLine14Ramp).split(QLatin1Char(','));
    const QStringList acc1 = QString::fromLatin1(kLine1Accents).split(QLatin1Char(','));
    const QStringList acc14 = QString::fromLatin1(kLine14Accents).split(QLatin1Char(','));
    QStringList rows;
    for (int line = 1; line <= 14; ++line) {
        if (line == 1) {
            rows << QLatin1String(kLine1Ramp) << QLatin1String(kLine1Accents);
            continue;
        }
        if (line == 14) {
            rows << QLatin1String(kLine14Ramp) << QLatin1String(kLine14Accents);
            continue;
        }
        QStringList ramp, accents;
        const int grey = int(platform::roundHalfEven(255.0 * (14 - line) / 13.0));
        ramp << hexOf(QColor(grey, grey, grey));
        for (int i = 1; i < 28; ++i) {
            const QColor hue = hexColor(ramp1[i]);
            QColor c;
            if (line <= 8)
                c = colourMix(hue, Qt::white, 0.1 * (line - 1));
            else if (line == 9)
                c = hue;
            else
                c = colourMix(hue, hexColor(ramp14[i]), (line - 9) / 5.0);
            ramp << hexOf(c);
        }
        // Accents have no full-hue line in the middle: they run straight from the first list to
        // the last in steps of 1/13.
        for (int i = 0; i < 18; ++i)
            accents << hexOf(colourMix(hexColor(acc1[i]), hexColor(acc14[i]), (line - 1) / 13.0));
        rows << ramp.join(QLatin1Char(',')) << accents.join(QLatin1Char(','));
    }
    return rows;
}

TFormColorWin::TFormColorWin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormColorWin"));
    setWindowTitle(QStringLiteral("选择颜色"));
    setFixedSize(601, 554);
    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setGeometry(8, 4, 584, 24);
    TabControl->setDrawBase(false);
    PanelColor = new QFrame(this);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    PanelColor->setGeometry(8, 28, 584, 440);
    scrollForm = new QScrollArea(PanelColor);
    scrollForm->setObjectName(QStringLiteral("formColorCustom"));
    scrollForm->setGeometry(0, 0, 584, 440);
    scrollForm->setFrameShape(QFrame::NoFrame);
    scrollForm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollForm->setStyleSheet(QStringLiteral("background: white"));
    // Has no parent here because setWidget hands it to the scroll area, which then owns it.
    paletteLabel = new QLabel;
    paletteLabel->setObjectName(QStringLiteral("paletteImage"));
    paletteLabel->installEventFilter(this);
    scrollForm->setWidget(paletteLabel);

    // The filter sends the fields' key releases through eventFilter, where the R, G, B and A
    // entries are checked as they are typed.
    const auto edit = [this](const char* name, int x, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, 480, w, 21);
        e->installEventFilter(this);
        return e;
    };
    RadioButtonRgba = new QRadioButton(QStringLiteral("RGBA："), this);
    RadioButtonRgba->setGeometry(8, 480, 60, 21);
    EditR = edit("EditR", 70, 36);
    EditG = edit("EditG", 110, 36);
    EditB = edit("EditB", 150, 36);
    EditA = edit("EditA", 190, 36);
    PanelRgba = new QFrame(this);
    PanelRgba->setObjectName(QStringLiteral("PanelRgba"));
    PanelRgba->setGeometry(230, 480, 22, 21);
    LabeltransYes = new QLabel(this);
    LabeltransYes->setGeometry(8, 515, 40, 20);
    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setRange(0, 100);
    TrackBar->setGeometry(50, 515, 160, 20);
    LabeltransNo = new QLabel(this);
    LabeltransNo->setGeometry(214, 515, 40, 20);
    RadioButtonHex = new QRadioButton(this);
    RadioButtonHex->setGeometry(270, 480, 80, 21);
    RadioButtonHex->setChecked(true);
    EditHex = edit("EditHex", 352, 80);
    PanelHex = new QFrame(this);
    PanelHex->setObjectName(QStringLiteral("PanelHex"));
    PanelHex->setGeometry(436, 480, 22, 21);
    for (QFrame* f : {PanelRgba, PanelHex}) {
        // Without this the frame would not paint its Window colour, and colourPaintSwatch would
        // have no visible effect.
        f->setAutoFillBackground(true);
        f->setFrameShape(QFrame::Box);
        f->installEventFilter(this);
    }
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("收藏"));
    SpeedButton1->setGeometry(462, 480, 40, 22);
    ButtonOk = new QPushButton(this);
    ButtonOk->setGeometry(420, 515, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setGeometry(505, 515, 75, 25);

    RadioButtonHex->setText(getLangText(QStringLiteral("十六进制："), 10804));
    LabeltransYes->setText(getLangText(QStringLiteral("透明"), 10805));
    LabeltransNo->setText(getLangText(QStringLiteral("不透明"), 10806));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));

    connect(TrackBar, &QSlider::valueChanged, this, &TFormColorWin::TrackBarChange);
    connect(TabControl, &QTabBar::currentChanged, this, [this] { redrawTab(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormColorWin::addFavourite);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormColorWin::acceptColor);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Stays empty until acceptColor fills it, so a caller can tell a cancelled dialog from a
    // chosen colour.
    if (Program)
        Program->pickedColor.clear();
}

int TFormColorWin::showModal()
{
    // Fills the form before it opens; initialColor is read here, so setting it afterwards has no
    // effect on this showing.
    FormShow();
    return platform::ui::execModal(this);
}

QString TFormColorWin::confFile() const { return appPathOr() + QStringLiteral("ConfColor.xml"); }

void TFormColorWin::FormShow()
{
    buildPalettes();
    uint32_t color = 0;
    // rgba texts are read by their first three numbers, with or without an alpha.
    const QRegularExpressionMatch rgb =
        QRegularExpression(QStringLiteral("\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)")).match(initialColor);
    // For "rgba(255,128,0,0.5)" the parts are 255, 128 << 8 and 0 << 16, which gives 0x0080FF. The
    // masks keep a number above 255 from spilling into the next channel.
    if (TFormFunction::isRgba(initialColor) && rgb.hasMatch())
        color = (rgb.captured(1).toUInt() & 0xFF) | ((rgb.captured(2).toUInt() & 0xFF) << 8) | ((rgb.captured(3).toUInt() & 0xFF) << 16);
    else
        color = TFormFunction::htmlColorToColor(initialColor);
    if (TFormFunction::isRgba(initialColor)) {
        RadioButtonRgba->setChecked(true);
        // Takes the fourth comma field up to the closing bracket: "0.5)" becomes "0.5" and then 50
        // on the slider's scale of 0 to 100. An empty alpha counts as fully opaque.
        const QString alpha = TFormFunction::nthField(initialColor, QLatin1Char(','), 4).section(QLatin1Char(')'), 0, 0).trimmed();
        const int a = alpha.isEmpty() ? 100 : int(platform::roundHalfEven(alpha.toDouble() * 100));
        // Written separately because the slider signals only a change: an alpha of 0 on a slider
        // already at 0 would otherwise leave the field empty.
        EditA->setText(QString::number(a));
        TrackBar->setValue(a); // keeps to its range and writes the limited value back
    } else {
        RadioButtonHex->setChecked(true);
        EditA->setText(QStringLiteral("100"));
        TrackBar->setValue(100);
    }
    EditHex->setText(TFormFunction::colorToHex(color));
    setRgbFields(color);
    setSwatches(color);
    // Set last, so that on the first showing the slider moves above do not make TrackBarChange
    // tick the RGBA button for a hex colour.
    shown = true;
}

void TFormColorWin::setSwatches(uint32_t color)
{
    colourPaintSwatch(PanelRgba, color);
    colourPaintSwatch(PanelHex, color);
}

void TFormColorWin::buildPalettes()
{
    {
        // Removing and adding tabs would emit currentChanged and start redrawTab for each step.
        // The block ends with this scope, and the drawing is then done once below.
        const QSignalBlocker block(TabControl);
        while (TabControl->count())
            TabControl->removeTab(0);
        platform::XmlDocument doc;
        if (loadConf(doc, confFile()))
            for (const platform::XmlNode& palette : doc.documentElement().children())
                TabControl->addTab(palette.findChild(QStringLiteral("name")).isNull() ? QString()
                                                                                     : palette.findChild(QStringLiteral("name")).text());
        // Without the file the built-in palette still shows, under the form's own tab.
        if (!TabControl->count())
            TabControl->addTab(QStringLiteral("常用"));
        TabControl->setCurrentIndex(0);
    }
    // The height is generous working room, since the length of the palettes is known only after
    // drawing; showPicture cuts out the part in use.
    paletteImage = QImage(PanelColor->width(), 9999, QImage::Format_RGB32);
    paletteImage.fill(paperColor);
    // Has to run before drawPaletteTab(0), which starts the configured groups at the builtInBottom
    // computed here.
    drawBuiltInPalette();
    drawPaletteTab(0);
}

void TFormColorWin::drawSwatch(const QString& colorText, int x, int y)
{
    // The fill is a solid block without blended edges, so pickFromPalette can read the exact
    // colour back from any of its pixels.
    const uint32_t c = TFormFunction::htmlColorToColor(colorText);
    QPainter p(&paletteImage);
    p.fillRect(QRect(x, y, 11, 11), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

void TFormColorWin::drawBuiltInPalette()
{
    int x = leftMargin, y = 5, count = 0;
    for (const QString& row : builtInRows()) {
        for (const QString& entry : row.split(QLatin1Char(','))) {
            drawSwatch(QLatin1Char('#') + entry, x, y);
            x += 11 + swatchGap;
            ++count;
            // Computed before y moves on, so after the last swatch it is measured from the last
            // line drawn and not from the empty one after it.
            builtInBottom = y + 11 + sectionGap;
            // Sets the 28 ramp swatches apart from the 18 accents; together they make the 46 at
            // which the line ends.
            if (count == 28)
                x += 5;
            if (count == 46) {
                x = leftMargin;
                y += 11 + lineGap;
                count = 0;
            }
        }
    }
    builtInBottom += sectionGap;
}

// Lays out one configured palette: headings take a line of their own, and each other value is a
// small group of swatches, placed side by side. Ends by showing the picture, so it also has to run
// when there is no configuration file.
void TFormColorWin::drawPaletteTab(int index)
{
    int x0 = leftMargin, groups = 0, rowTop = 5;
    drawBottom = 0;
    // The first tab shares its picture with the built-in colours, so its groups begin beneath
    // them; other tabs start at the top.
    if (index == 0) {
        rowTop = builtInBottom;
        drawBottom = builtInBottom;
    }
    platform::XmlDocument doc;
    // The index is checked against the file as well, because the fallback tab exists even when the
    // file holds no palette.
    if (loadConf(doc, confFile()) && index >= 0 && index < doc.documentElement().childCount()) {
        const platform::XmlNode values = doc.documentElement().childAt(index).findChild(QStringLiteral("values"));
        const QList<platform::XmlNode> rows = values.isNull() ? QList<platform::XmlNode>() : values.children();
        for (const platform::XmlNode& r : rows) {
            const QString text = r.text();
            // The comma alone tells a group from a heading, so a group of one colour needs a comma
            // too. addFavourite ensures this by writing one before each colour.
            if (!text.contains(QLatin1Char(','))) {
                rowTop = drawBottom + 10;
                QPainter p(&paletteImage);
                QFont f = font();
                f.setPointSize(8);
                p.setFont(f);
                // drawText places the text by its baseline at rowTop - 5, so the box starts one
                // ascent higher to clear the paper right behind the title.
                const QRect box(2, rowTop - 5 - p.fontMetrics().ascent(), p.fontMetrics().horizontalAdvance(text) + 2,
                                p.fontMetrics().height());
                p.fillRect(box, QColor::fromRgb(paperColor));
                p.setPen(QColor::fromRgb(titleColor));
                p.drawText(QPoint(2, rowTop - 5), text);
                // The rule starts after the title, estimated at 7 pixels per GBK byte: "收藏" has 4
                // bytes, so in the 584-pixel panel it starts at 28, is 554 long and stops 2 pixels
                // before the edge.
                p.fillRect(QRect(7 * platform::gbkByteLength(text), rowTop, PanelColor->width() - 2 - 7 * platform::gbkByteLength(text), 1),
                           QColor::fromRgb(titleColor));
                rowTop += 2 + sectionGap;
                x0 = leftMargin;
                groups = 0;
                continue;
            }
            int lineY = rowTop + 5, x = x0 + 2;
            for (const QString& raw : text.split(QLatin1Char(','))) {
                const QString entry = raw.trimmed();
                if (entry == QLatin1String("/")) {
                    lineY += 14;
                    x = x0 + 2;
                } else if (entry.isEmpty()) {
                    x += 5;
                } else {
                    drawSwatch(QLatin1Char('#') + entry, x, lineY);
                    drawBottom = lineY + 11;
                    x += 13;
                }
            }
            // Each group has a column of 95 pixels, enough for seven swatches at 13 pixels each
            // after the 2-pixel inset. After six columns the next row starts 39 pixels lower.
            x0 += 95;
            if (++groups == 6) {
                rowTop += 39;
                x0 = leftMargin;
                groups = 0;
            }
        }
    }
    drawBottom += 10;
    showPicture();
}

void TFormColorWin::showPicture()
{
    // Never shorter than the panel, so a small palette still fills the visible area with paper.
    const int height = std::max(PanelColor->height(), drawBottom);
    paletteLabel->setPixmap(QPixmap::fromImage(paletteImage.copy(0, 0, paletteImage.width(), height)));
    // The scroll area takes its range from the label's size. Image and label stay at one pixel to
    // one, which lets pickFromPalette use mouse positions unchanged.
    paletteLabel->resize(paletteImage.width(), height);
}

void TFormColorWin::redrawTab()
{
    // The index is -1 when the tab bar has no tabs, and there is nothing to draw then.
    const int tab = TabControl->currentIndex();
    if (tab < 0)
        return;
    // A fresh image removes the swatches of the tab shown before; otherwise they would remain
    // visible and pickable.
    paletteImage = QImage(PanelColor->width(), 9999, QImage::Format_RGB32);
    paletteImage.fill(paperColor);
    drawBottom = PanelColor->height();
    if (tab == 0)
        drawBuiltInPalette();
    drawPaletteTab(tab);
}

void TFormColorWin::pickFromPalette(int x, int y)
{
    if (!paletteImage.valid(x, y))
        return;
    // Forces the alpha byte to opaque so that the comparison with the paper and title colours does
    // not depend on it.
    const QRgb px = paletteImage.pixel(x, y) | 0xFF000000;
    if (px == paperColor || px == titleColor)
        return;
    // QRgb keeps red in the high byte, so the channels are swapped into this form's order: FF8000
    // becomes 0x0080FF. The pick fills both notations and leaves the chosen radio button alone.
    const uint32_t color = qRed(px) | (qGreen(px) << 8) | (qBlue(px) << 16);
    setSwatches(color);
    EditHex->setText(TFormFunction::colorToHex(color));
    setRgbFields(color);
}

void TFormColorWin::setRgbFields(uint32_t color)
{
    QString r, g, b;
    TFormFunction::colorToRgb(color, r, g, b);
    // Setting text from code raises no key release, so this does not lead back into
    // applyRgbFields.
    EditR->setText(r);
    EditG->setText(g);
    EditB->setText(b);
}

void TFormColorWin::applyRgbFields()
{
    // While one of the three fields is empty or not a number, the swatches and the hex field keep
    // the last complete colour.
    if (!TFormFunction::isInteger(EditR->text()) || !TFormFunction::isInteger(EditG->text()) ||
        !TFormFunction::isInteger(EditB->text()))
        return;
    const uint32_t color = TFormFunction::rgbToColor(EditR->text(), EditG->text(), EditB->text());
    setSwatches(color);
    EditHex->setText(TFormFunction::colorToHex(color));
}

void TFormColorWin::EditRgbKeyUp(QLineEdit* field)
{
    // An empty field is let through so that a number can be deleted and typed anew; acceptColor
    // refuses it if it is still empty at the end.
    if (field->text().isEmpty())
        return;
    if (!colourInRange(field->text(), 0, 255)) {
        platform::ui::message(getLangText(QStringLiteral("只能是0-255的数字！"), 10807));
        field->clear();
        field->setFocus();
        return;
    }
    applyRgbFields();
}

void TFormColorWin::EditAKeyUp()
{
    if (EditA->text().isEmpty())
        return;
    if (!colourInRange(EditA->text(), 0, 100)) {
        platform::ui::message(getLangText(QStringLiteral("只能是0-100的数字！"), 10808));
        EditA->clear();
        EditA->setFocus();
        return;
    }
    // A changed value comes back through TrackBarChange, which rewrites this field and ticks the
    // RGBA button.
    TrackBar->setValue(EditA->text().toInt());
}

void TFormColorWin::EditHexKeyDown()
{
    const QString text = EditHex->text().trimmed();
    if (text.isEmpty()) {
        colourPaintSwatch(PanelHex, 0);
        EditR->setText(QStringLiteral("0"));
        EditG->setText(QStringLiteral("0"));
        EditB->setText(QStringLiteral("0"));
        return;
    }
    // Text that is not yet a valid colour changes nothing, so the swatch and the RGB fields stay
    // at the last valid one while typing.
    if (TFormFunction::isColorTextWrong(text))
        return;
    const uint32_t color = TFormFunction::htmlColorToColor(text);
    setSwatches(color);
    setRgbFields(color);
}

void TFormColorWin::TrackBarChange(int position)
{
    EditA->setText(QString::number(position));
    // Only the rgba notation can carry an opacity, so moving the slider switches the result to it.
    if (shown)
        RadioButtonRgba->setChecked(true);
}

void TFormColorWin::chooseSystemColorRgba()
{
    QColorDialog dialog(PanelRgba->palette().color(QPalette::Window), this);
    if (platform::ui::execModal(&dialog) != QDialog::Accepted)
        return;
    const QColor c = dialog.selectedColor();
    const uint32_t color = c.red() | (c.green() << 8) | (c.blue() << 16);
    setRgbFields(color);
    setSwatches(color);
    EditHex->setText(TFormFunction::colorToHex(color));
    // Closes the form at once, unlike the hex panel's chooser, which only fills the fields. The
    // notation returned still depends on the ticked radio button.
    acceptColor();
}

void TFormColorWin::chooseSystemColorHex()
{
    QColorDialog dialog(PanelHex->palette().color(QPalette::Window), this);
    if (platform::ui::execModal(&dialog) != QDialog::Accepted)
        return;
    const QColor c = dialog.selectedColor();
    EditHex->setText(TFormFunction::colorToHex(c.red() | (c.green() << 8) | (c.blue() << 16)));
    // Read back from the field's text, so the swatches and RGB fields match what acceptColor will
    // return.
    const uint32_t color = TFormFunction::htmlColorToColor(EditHex->text().trimmed());
    setSwatches(color);
    setRgbFields(color);
}

void TFormColorWin::addFavourite()
{
    const QString hex = EditHex->text().trimmed();
    // Only a hex colour is stored: anything else would spoil the row for every later pick.
    if (hex.isEmpty() || !isHexColour(hex)) {
        if (!hex.isEmpty())
            platform::ui::message(getLangText(QStringLiteral("格式不正确！正确格式：#FFF000或rgba(255,255,0,0.8)！"), 10501));
        return;
    }
    platform::XmlDocument doc;
    // With no usable file a new document is begun, and the steps below add the palette, name and
    // rows that are still lacking.
    if (!loadConf(doc, confFile()))
        doc.createRoot(QStringLiteral("colors"));
    platform::XmlNode root = doc.documentElement();
    platform::XmlNode first = root.childCount() ? root.childAt(0) : root.addChild(QStringLiteral("palette"));
    if (first.child(QStringLiteral("name")).text().isEmpty())
        first.child(QStringLiteral("name")).setText(QStringLiteral("常用"));
    platform::XmlNode values = first.child(QStringLiteral("values"));
    // Row 0 is the heading and row 1 the favourites. The heading has to be added first, because
    // the favourites are found by position.
    if (values.childCount() < 1)
        values.addChild(QStringLiteral("value")).setText(QStringLiteral("收藏"));
    if (values.childCount() < 2)
        values.addChild(QStringLiteral("value"));
    platform::XmlNode favourites = values.childAt(1);
    // The "#" is dropped, as drawPaletteTab adds it again. The first favourite is stored as
    // ",FFF000": the leading comma makes the row a group and shows as a 5-pixel gap.
    favourites.setText(favourites.text() + QLatin1Char(',') + hex.mid(1, 6));
    try {
        doc.saveToFile(confFile());
    } catch (const platform::ETarvik& e) {
        platform::ui::message(e.message());
        // Returns without redrawing: the addition exists only in this local document, and the
        // picture still matches the file.
        return;
    }
    // Draws from the file, so it has to come after the save.
    redrawTab();
}

void TFormColorWin::acceptColor()
{
    QString result;
    // The ticked button alone decides the notation. A failed check leaves the form open with the
    // focus in the wrong field, and pickedColor is not touched.
    if (RadioButtonRgba->isChecked()) {
        // Checked here so that no half-typed number reaches a page.
        for (QLineEdit* f : {EditR, EditG, EditB})
            if (!colourInRange(f->text().trimmed(), 0, 255)) {
                platform::ui::message(getLangText(QStringLiteral("只能是0-255的数字！"), 10807));
                f->setFocus();
                return;
            }
        if (!EditA->text().isEmpty() && !colourInRange(EditA->text(), 0, 100)) {
            platform::ui::message(getLangText(QStringLiteral("只能是0-100的数字！"), 10808));
            EditA->setFocus();
            return;
        }
        // Turns the percentage into a CSS alpha: 80 gives 0.8 and 100 gives 1. An empty field
        // means opaque.
        const QString alpha = EditA->text().isEmpty() ? QStringLiteral("1") : QString::number(EditA->text().toInt() / 100.0);
        result = QStringLiteral("rgba(%1,%2,%3,%4)")
                     .arg(EditR->text().trimmed(), EditG->text().trimmed(), EditB->text().trimmed(), alpha);
    } else {
        result = EditHex->text();
        // Only hex notation passes here, so a colour name typed into this field is refused.
        if (!isHexColour(result.trimmed())) {
            platform::ui::message(getLangText(QStringLiteral("格式不正确！正确格式：#FFF000或rgba(255,255,0,0.8)！"), 10501));
            EditHex->setFocus();
            return;
        }
    }
    // Stored before accept() ends the modal loop, so the value is ready when showModal returns.
    if (Program)
        Program->pickedColor = result;
    accept();
}

bool TFormColorWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paletteLabel && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        pickFromPalette(at.x(), at.y());
        return true;
    }
    if ((watched == PanelRgba || watched == PanelHex) && event->type() == QEvent::MouseButtonRelease) {
        if (watched == PanelRgba)
            chooseSystemColorRgba();
        else
            chooseSystemColorHex();
        return true;
    }
    // By the time a key is released the field already holds the new text, so the checks see what
    // was typed. The event still goes on to the base class.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == EditR || watched == EditG || watched == EditB)
            EditRgbKeyUp(static_cast<QLineEdit*>(watched));
        else if (watched == EditA)
            EditAKeyUp();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormColorWin::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = scrollForm->verticalScrollBar();
    // One usual wheel notch is 120 units, so it scrolls 24 pixels; turning it up gives a positive
    // delta and lowers the value. The scroll bar keeps the result within its range.
    bar->setValue(bar->value() - event->angleDelta().y() / 5);
}
