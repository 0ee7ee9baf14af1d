/*
 * Arranges the controls inherited from TFormCreateAllHtmlDialog as a fixed-size window and adds
 * two hidden check boxes that carry the open project's android and iphone flags. The constructor
 * does the layout first and then loads the flags; showing the dialog centres it on its owner's
 * window. The generating itself is left to the TFormCreate2Run object that makeRun supplies.
 */
#include "generator/bootstrap/UnitCreate2.h"
#include "faces/openproject.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

TFormCreate2::TFormCreate2(const QString& mode, QWidget* parent) : TFormCreateAllHtmlDialog(mode, parent)
{
    setObjectName(QStringLiteral("FormCreate2"));
    arrangeControls();
    // Never shown; they only keep the stored flags.
    CheckBoxAndroid = new QCheckBox(QStringLiteral("Android"), this);
    CheckBoxAndroid->setObjectName(QStringLiteral("CheckBoxAndroid"));
    CheckBoxAndroid->move(260, 86);
    CheckBoxAndroid->hide();
    CheckBoxIphone = new QCheckBox(QStringLiteral("Iphone"), this);
    CheckBoxIphone->setObjectName(QStringLiteral("CheckBoxIphone"));
    CheckBoxIphone->move(347, 86);
    CheckBoxIphone->hide();
    // Qt sends clicked for a user's click but not for setChecked, so loading the flags below does
    // not run these handlers; the constructor calls them itself where needed.
    connect(CheckBoxAndroid, &QCheckBox::clicked, this, [this] { CheckBoxAndroidClick(); });
    connect(CheckBoxIphone, &QCheckBox::clicked, this, [this] { CheckBoxIphoneClick(); });
    // The order of the tests matters: without an open project, or with an empty document, the
    // answer is false before any element is read.
    auto stored = [](const char* element) {
        return OpenProject && !OpenProject->XMLDocument.isEmpty()
            && sitegen::childText(OpenProject->XMLDocument.documentElement(), QLatin1String(element))
            == QLatin1String("1");
    };
    // A stored "1" is left alone. Anything else, a missing element included, leaves the box
    // unchecked, and the handler then passes "0" to setMainText, so the flag is set explicitly.
    CheckBoxAndroid->setChecked(stored("android"));
    if (!CheckBoxAndroid->isChecked())
        CheckBoxAndroidClick();
    CheckBoxIphone->setChecked(stored("iphone"));
    if (!CheckBoxIphone->isChecked())
        CheckBoxIphoneClick();
}

namespace {
QFrame* bareFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}
} // namespace

void TFormCreate2::arrangeControls()
{
    // Fixed dialog frame: title, system menu and close box, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(482, 515);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    LabelFolder->move(8, 16);
    EditFolder->setGeometry(86, 13, 360, 21);
    SpeedButtonFolder->setGeometry(449, 13, 23, 22);
    SpeedButtonFolder->setAutoRaise(true);
    ProgressBar->setGeometry(122, 40, 324, 14);
    LabelSelectStyle->move(8, 57);

    PanelCheck = bareFrame(this, "PanelCheck");
    PanelCheck->setGeometry(85, 56, 364, 19);
    // The parent is set before the geometry because positions are relative to it: 0, 0 is the
    // panel's corner, which lies at 85, 56 in the dialog.
    LabelCheck->setParent(PanelCheck);
    LabelCheck->setGeometry(0, 0, 364, 19);
    LabelCheck->setAlignment(Qt::AlignCenter);
    QPalette hot = LabelCheck->palette();
    hot.setColor(QPalette::WindowText, hot.color(QPalette::Link));
    LabelCheck->setPalette(hot);
    LabelCheck->setText(getLangText(QStringLiteral("校验中......"), 10497));
    LabelCheck->hide();

    ListView->setGeometry(7, 77, 465, 398);
    // The chosen style stays marked while the focus is elsewhere (the browser list, OK).
    QPalette keep = ListView->palette();
    keep.setColor(QPalette::Inactive, QPalette::Highlight, keep.color(QPalette::Active, QPalette::Highlight));
    keep.setColor(QPalette::Inactive, QPalette::HighlightedText, keep.color(QPalette::Active, QPalette::HighlightedText));
    ListView->setPalette(keep);

    Panel2 = bareFrame(this, "Panel2");
    // Depends on the size fixed above: 515 - 38 = 477 is the top edge, two pixels below the list,
    // which ends at 77 + 398 = 475.
    Panel2->setGeometry(0, height() - 38, width(), 38);
    CheckBoxOpen->setParent(Panel2);
    CheckBoxOpen->move(8, 12);
    CheckBoxComment->setParent(Panel2);
    CheckBoxComment->move(100, 12);
    ComboBoxExplorer->setParent(Panel2);
    ComboBoxExplorer->setGeometry(184, 10, 63, 21);
    SpeedButtonExplorer->setParent(Panel2);
    SpeedButtonExplorer->setGeometry(251, 9, 23, 22);
    SpeedButtonExplorer->setAutoRaise(true);

    Panel3 = bareFrame(Panel2, "Panel3");
    // Right-aligned in Panel2: 482 - 174 = 308, clear of the explorer button, which ends at 251 +
    // 23 = 274.
    Panel3->setGeometry(Panel2->width() - 174, 0, 174, 38);
    ButtonOk->setParent(Panel3);
    ButtonOk->setGeometry(10, 5, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel->setParent(Panel3);
    ButtonCancel->setGeometry(91, 5, 75, 25);

    // Reparented widgets start hidden; the two flags and the check label stay so.
    for (QWidget* w : {static_cast<QWidget*>(CheckBoxOpen), static_cast<QWidget*>(CheckBoxComment),
                       static_cast<QWidget*>(ComboBoxExplorer), static_cast<QWidget*>(SpeedButtonExplorer),
                       static_cast<QWidget*>(ButtonOk), static_cast<QWidget*>(ButtonCancel)})
        w->setVisible(true);
}

void TFormCreate2::showEvent(QShowEvent* event)
{
    TFormCreateAllHtmlDialog::showEvent(event);
    // Centred on the main window, whatever the window manager would choose.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect frame = frameGeometry();
        // Takes half the frame size off the owner's centre: a centre of 800, 500 and a frame of
        // 500 by 540 give 550, 230. The last term makes up for any difference between pos and the
        // frame's corner. Without a parent the position is left as it is.
        move(owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2) + (pos() - frame.topLeft()));
    }
}

void TFormCreate2::CheckBoxAndroidClick()
{
    setMainText(QStringLiteral("android"), CheckBoxAndroid->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFormCreate2::CheckBoxIphoneClick()
{
    setMainText(QStringLiteral("iphone"), CheckBoxIphone->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Returns the run as its base type SiteRun and passes ownership to the caller; options and
// callbacks go through unchanged.
std::unique_ptr<sitegen::SiteRun> TFormCreate2::makeRun(const sitegen::SiteRun::Options& options,
                                                        const sitegen::SiteRun::Callbacks& callbacks)
{
    return std::make_unique<TFormCreate2Run>(options, callbacks);
}
