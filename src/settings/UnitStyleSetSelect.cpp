/*
 * Offers the colour styles of the open project's framework and hands back the name picked. The
 * constructor loads colorstyle.xml, finds the element named after the framework and lists the
 * entries colorStyleOffered lets through. From then on a change of row loads another preview
 * picture, while a resize only refits the current one. pickProjectColorStyle sets callerName and
 * currentChoice before it runs the dialog, since showing it reads the one and confirming it reads
 * the other.
 */
#include "settings/UnitStyleSetSelect.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "settings/UnitProjectProperty.h"
#include "settings/UnitStyleSelect.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

// Only the frame "Ext4.1" is filtered. Version "5.0" drops "access" but keeps "neptune-touch";
// every other version, an empty one included, keeps "access" and drops the three folders named
// last.
bool colorStyleOffered(const QString& frame, const QString& version, const QString& folder)
{
    if (frame != QLatin1String("Ext4.1"))
        return true;
    if (version == QLatin1String("5.0"))
        return folder != QLatin1String("access");
    return folder != QLatin1String("crisp") && folder != QLatin1String("crisp-touch") &&
           folder != QLatin1String("neptune-touch");
}

TFormStyleSetSelect::TFormStyleSetSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleSetSelect"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(809, 546);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(Splitter1);

    PanelLeft = new QFrame(Splitter1);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    auto* left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(4, 0, 4, 4);
    LabelStyle = new QLabel(PanelLeft);
    LabelStyle->setObjectName(QStringLiteral("LabelStyle"));
    LabelStyle->setFixedHeight(35);
    ListBox = new QListWidget(PanelLeft);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    left->addWidget(LabelStyle);
    left->addWidget(ListBox, 1);

    PanelRight = new QFrame(Splitter1);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(4, 0, 0, 0);
    right->setSpacing(0);
    LabelPreview = new QLabel(PanelRight);
    LabelPreview->setObjectName(QStringLiteral("LabelPreview"));
    LabelPreview->setFixedHeight(35);
    Panel = new QFrame(PanelRight);
    Panel->setObjectName(QStringLiteral("Panel"));
    Image = new QLabel(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    // The picture stretches to the label, so the rectangle set in fitPreview alone decides how
    // large it is drawn.
    Image->setScaledContents(true);
    Panel6 = new QFrame(PanelRight);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFixedHeight(43);
    Panel1 = new QFrame(Panel6);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::HLine);
    Panel1->setFrameShadow(QFrame::Sunken);
    ButtonOk = new QPushButton(Panel6);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(Panel6);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Panel6 has no layout. Height and top are fixed here, and the horizontal place comes from
    // eventFilter at each resize.
    for (QPushButton* b : {ButtonOk, ButtonCancel})
        b->setGeometry(0, 10, 75, 25);
    ButtonOk->setDefault(true);
    right->addWidget(LabelPreview);
    right->addWidget(Panel, 1);
    right->addWidget(Panel6);
    Splitter1->addWidget(PanelLeft);
    Splitter1->addWidget(PanelRight);
    Splitter1->setSizes({240, 569});

    // Both are plain frames without a resize handler of their own, so the dialog watches their
    // events.
    Panel->installEventFilter(this);
    Panel6->installEventFilter(this);
    // Connected before the list is filled, so selecting row 0 at the end of the constructor
    // already loads a preview; m_entries has to be set by then.
    connect(ListBox, &QListWidget::currentRowChanged, this, [this] { showPreview(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { applyChoice(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { applyChoice(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    initLanguage();

    const QString frame = OpenProject ? OpenProject->projectFrame : QString();
    const QString version = OpenProject ? OpenProject->frameVersion : QString();
    // Without Program, or when loading fails, m_entries stays null, the list stays empty and OK is
    // disabled.
    if (Program
        && settingsui::loadOrReport(XMLDocumentStyleSet,
                                    Program->appPath + QStringLiteral("colorstyle\\colorstyle.xml")))
        m_entries = XMLDocumentStyleSet.documentElement().findChild(frame);
    if (!m_entries.isNull())
        for (const platform::XmlNode& entry : m_entries.children())
            if (colorStyleOffered(frame, version, docread::subText(entry, "folder")))
                ListBox->addItem(docread::subText(entry, "name"));
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    // An empty list has nothing to choose.
    ButtonOk->setEnabled(ListBox->count() > 0);
}

void TFormStyleSetSelect::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("选择主题风格"), 10225));
    LabelStyle->setText(getLangText(QStringLiteral("主题风格："), 10209));
    LabelPreview->setText(getLangText(QStringLiteral("预览："), 10175));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormStyleSetSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window also sends a show event, a spontaneous one. Running FormShow
    // then would replace the user's row with currentChoice.
    if (!event->spontaneous())
        FormShow();
}

bool TFormStyleSetSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == Panel) {
            fitPreview();
        } else if (watched == Panel6) {
            // Places the buttons from the right edge. At a width of 569, OK covers 406 to 481 and
            // Cancel 487 to 562, which leaves a gap of 6 between them and 7 at the edge.
            const int w = Panel6->width();
            ButtonOk->move(w - 163, ButtonOk->y());
            ButtonCancel->move(w - 82, ButtonCancel->y());
            Panel1->setGeometry(0, 0, w, 2);
        }
    }
    // The resize is only observed; passing it on lets the frames handle it as usual.
    return QDialog::eventFilter(watched, event);
}

void TFormStyleSetSelect::FormShow()
{
    // A choice that is not in the list, such as a style filtered out for this version, leaves the
    // first row selected.
    const QList<QListWidgetItem*> same = ListBox->findItems(currentChoice, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!same.isEmpty())
        ListBox->setCurrentItem(same.first());
    // Needed even after setCurrentItem, which sends no row change when that row is already
    // current.
    showPreview();
}

void TFormStyleSetSelect::showPreview()
{
    const QString name = ListBox->currentItem() ? ListBox->currentItem()->text() : QString();
    QString preview;
    // The list keeps only names, so the entry is looked up again by name, and the first match
    // supplies the picture. With no current row the preview name stays empty.
    if (!m_entries.isNull() && ListBox->currentItem())
        for (const platform::XmlNode& entry : m_entries.children())
            if (docread::subText(entry, "name") == name) {
                preview = docread::subText(entry, "preview");
                break;
            }
    const QSize size =
        TFormStyleSelect::showPicture(Image, Program->appPath + QStringLiteral("colorstyle\\preview"), preview);
    // The picture's own size is kept so that a resize can refit it without loading it again.
    pictureWidth = size.width();
    pictureHeight = size.height();
    fitPreview();
}

void TFormStyleSetSelect::fitPreview()
{
    guarded(323, [&] {
        // Without a picture size there is nothing to fit, and Image keeps its present geometry.
        if (pictureWidth == 0 || pictureHeight == 0)
            return;
        Image->setGeometry(
            TFormStyleSelect::previewPlacement(Panel->width(), Panel->height(), pictureWidth, pictureHeight));
    });
}

void TFormStyleSetSelect::applyChoice()
{
    // A double click and OK both end here; with no current row the dialog stays open.
    if (!ListBox->currentItem())
        return;
    // Set before accept, because pickProjectColorStyle reads it once the dialog has returned.
    chosen = ListBox->currentItem()->text();
    // The field is written only if the parent really is the project property form and callerName
    // says so too. Any other caller gets the name through `chosen` alone.
    if (auto* caller = qobject_cast<TFormProjectProperty*>(parentWidget());
        caller && callerName == QLatin1String("FormProjectProperty"))
        caller->EditColorStyle->setText(chosen);
    accept();
}

bool pickProjectColorStyle(QWidget* parent, QString& colorStyle)
{
    // Made per use and gone when this returns.
    TFormStyleSetSelect picker(parent);
    picker.callerName = QStringLiteral("FormProjectProperty");
    picker.currentChoice = colorStyle;
    // On cancel the caller's colorStyle keeps its value.
    if (platform::ui::execModal(&picker) != QDialog::Accepted)
        return false;
    colorStyle = picker.chosen;
    return true;
}
