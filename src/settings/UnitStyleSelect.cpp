/*
 * Lets the user pick one of the styles the style document holds for a component class under the
 * project's framework. Each show runs FormShow, which reloads the document, sets the framework and
 * class that styleEntries looks up, and refills the list. A row change runs showPreview, which
 * finds the entry by name, loads its picture and has fitPreview place it. OK runs applyChoice,
 * which carries the name to the property sheet and updates the page.
 */
#include "settings/UnitStyleSelect.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

TFormStyleSelect* FormStyleSelect = nullptr;

namespace styleselect_detail {

// Rounds before the cast, since a bare cast would cut the fraction off: 149.9 would become 149.
int nearest(double x) { return static_cast<int>(platform::roundHalfEven(x)); }

} // namespace styleselect_detail

TFormStyleSelect::TFormStyleSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleSelect"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(779, 529);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(Splitter1, 1);

    PanelLeft = new QFrame(Splitter1);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    auto* left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(4, 4, 4, 4);
    LabelStyle = new QLabel(PanelLeft);
    LabelStyle->setObjectName(QStringLiteral("LabelStyle"));
    ListBox = new QListWidget(PanelLeft);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    left->addWidget(LabelStyle);
    left->addWidget(ListBox, 1);

    PanelTight = new QFrame(Splitter1);
    PanelTight->setObjectName(QStringLiteral("PanelTight"));
    auto* right = new QVBoxLayout(PanelTight);
    right->setContentsMargins(4, 4, 4, 0);
    LabelPreview = new QLabel(PanelTight);
    LabelPreview->setObjectName(QStringLiteral("LabelPreview"));
    Panel = new QFrame(PanelTight);
    Panel->setObjectName(QStringLiteral("Panel"));
    Image = new QLabel(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    // The label stretches its pixmap to whatever bounds it has, so previewPlacement alone keeps
    // the proportions.
    Image->setScaledContents(true);
    MemoDesc = new QPlainTextEdit(PanelTight);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    MemoDesc->setReadOnly(true);
    MemoDesc->setFrameShape(QFrame::NoFrame);
    MemoDesc->setFixedHeight(60);
    MemoDesc->viewport()->setAutoFillBackground(false);
    QFont descFont = MemoDesc->font();
    descFont.setPixelSize(13);
    MemoDesc->setFont(descFont);
    right->addWidget(LabelPreview);
    right->addWidget(Panel, 1);
    right->addWidget(MemoDesc);
    Splitter1->addWidget(PanelLeft);
    Splitter1->addWidget(PanelTight);
    Splitter1->setSizes({201, 578});

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(40);
    Panel1 = new QFrame(Panel3);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::HLine);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(0, 0, 779, 2);
    ButtonOk = new QPushButton(Panel3);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(Panel3);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* b : {ButtonOk, ButtonCancel})
        b->setGeometry(0, 8, 75, 25);
    ButtonOk->setDefault(true);
    outer->addWidget(Panel3);

    // Neither panel has a layout for its children, so their resize events are caught to place the
    // picture, the buttons and the line.
    Panel->installEventFilter(this);
    Panel3->installEventFilter(this);
    connect(ListBox, &QListWidget::currentRowChanged, this, [this] { showPreview(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        if (ListBox->currentRow() < 0)
            return; // nothing to give the component
        applyChoice();
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    initLanguage();
}

void TFormStyleSelect::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("选择组件样式"), 10274));
    LabelStyle->setText(getLangText(QStringLiteral("组件样式："), 10136));
    LabelPreview->setText(getLangText(QStringLiteral("预览："), 10175));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormStyleSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window;
    // refilling then would throw away the row the user had picked.
    if (!event->spontaneous())
        FormShow();
}

bool TFormStyleSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == Panel) {
            fitPreview();
        } else if (watched == Panel3) {
            const int w = Panel3->width();
            // The buttons are 75 wide, so at a bar width of 779 OK spans 615 to 690 and Cancel 696
            // to 771, a gap of 6 and a right margin of 8.
            ButtonOk->move(w - 164, ButtonOk->y());
            ButtonCancel->move(w - 83, ButtonCancel->y());
            Panel1->setGeometry(0, 0, w, 2);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Yields the element whose children are the styles, or a null node when the framework or class has
// none, so callers test isNull first. Relies on FormShow having set m_frame, m_class and the
// document.
platform::XmlNode TFormStyleSelect::styleEntries() const
{
    const platform::XmlNode frame = XMLDocumentStyle.documentElement().findChild(m_frame);
    return frame.isNull() ? frame : frame.findChild(m_class);
}

void TFormStyleSelect::FormShow()
{
    // Read again on each show because the dialog is kept between uses, so changes made to the file
    // meanwhile appear.
    XMLDocumentStyle.loadFromFile(Program->appPath + QStringLiteral("componentstyle\\componentstyle.xml"));
    m_frame = OpenProject->projectFrame;
    m_class = FormProperty ? Selection->captionToClassName(FormProperty->EditType->text()) : QString();
    const QString current = FormProperty ? FormProperty->edit(QStringLiteral("EditStyle"))->text() : QString();
    {
        // Signals stay blocked while the list is refilled, or showPreview would run for rows that
        // are current only in passing; the direct call further down draws the final one.
        const QSignalBlocker quiet(ListBox);
        ListBox->clear();
        const platform::XmlNode entries = styleEntries();
        if (!entries.isNull())
            for (const platform::XmlNode& style : entries.children())
                ListBox->addItem(docread::subText(style, "name"));
        if (ListBox->count() > 0)
            ListBox->setCurrentRow(0);
        const QList<QListWidgetItem*> same = ListBox->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!same.isEmpty())
            ListBox->setCurrentItem(same.first());
    }
    // A kind without styles has nothing to give.
    ButtonOk->setEnabled(ListBox->count() > 0);
    showPreview();
    selectCurrentStyle();
}

// Repeats the name search with signals live. After FormShow it normally lands on the row already
// current, so the visible effect is the focus moving to the list.
void TFormStyleSelect::selectCurrentStyle()
{
    const QString current = FormProperty ? FormProperty->edit(QStringLiteral("EditStyle"))->text() : QString();
    const QList<QListWidgetItem*> same = ListBox->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!same.isEmpty())
        ListBox->setCurrentItem(same.first());
    ListBox->setFocus();
}

// Goes by name and stops at the first match, so of two styles with equal names the first supplies
// picture and text. Without a match both stay empty and the preview is cleared.
void TFormStyleSelect::showPreview()
{
    const QString name = ListBox->currentItem() ? ListBox->currentItem()->text() : QString();
    QString preview, desc;
    const platform::XmlNode entries = styleEntries();
    if (!entries.isNull())
        for (const platform::XmlNode& style : entries.children())
            if (docread::subText(style, "name") == name) {
                preview = docread::subText(style, "preview");
                desc = docread::subText(style, "desc");
                break;
            }
    const QString dir = Program->appPath + QStringLiteral("componentstyle\\") + m_frame + QStringLiteral("\\default\\")
        + m_class + QStringLiteral("\\preview");
    const QSize size = showPicture(Image, dir, preview);
    pictureWidth = size.width();
    pictureHeight = size.height();
    fitPreview();
    MemoDesc->setPlainText(getLangText(QStringLiteral("    说明："), 10493) + desc);
}

QSize TFormStyleSelect::showPicture(QLabel* image, const QString& dir, const QString& preview)
{
    // The name comes from a data file: it may only name a file of its folder.
    const QString file = preview.isEmpty() ? QString() : platform::fs::confined(dir, preview);
    const QImage picture = file.isEmpty() || !platform::fs::fileExists(file) ? QImage() : QImage(platform::fs::native(file));
    // A file that exists but can't be decoded ends here too; the 0 x 0 size makes fitPreview leave
    // the label's bounds alone.
    if (picture.isNull()) {
        image->clear();
        return {0, 0};
    }
    image->setPixmap(QPixmap::fromImage(picture));
    return picture.size();
}

// A picture that fits keeps its natural size and is centred; a larger one shrinks until it spans
// the full width or height, proportions kept. w and h must not be 0, which fitPreview ensures.
QRect TFormStyleSelect::previewPlacement(int W, int H, int w, int h)
{
    using styleselect_detail::nearest;
    if (W >= w && H >= h)
        return {nearest((W - w) / 2.0), nearest((H - h) / 2.0), w, h};
    // The side that overshoots more decides the scale. For 300 x 600 in 400 x 300 the height ratio
    // 2 beats 0.75, so the width becomes 300 * 300 / 600 = 150 and x = 125.
    if (double(h) / H >= double(w) / W) {
        const int width = nearest(double(w) * H / h);
        return {nearest((W - width) / 2.0), 0, width, H};
    }
    const int height = nearest(double(W) * h / w);
    return {0, nearest((H - height) / 2.0), W, height};
}

void TFormStyleSelect::fitPreview()
{
    guarded(324, [&] {
        // Resize events can arrive before a picture was loaded, and zero sizes would reach the
        // divisions in previewPlacement.
        if (pictureWidth == 0 || pictureHeight == 0)
            return;
        Image->setGeometry(previewPlacement(Panel->width(), Panel->height(), pictureWidth, pictureHeight));
    });
}

// The sheet takes the new name first; then the page is written, laid out, marked modified and
// saved, in that order. Steps whose window is null are skipped, but OpenPage must exist.
void TFormStyleSelect::applyChoice()
{
    if (FormProperty && ListBox->currentItem())
        FormProperty->edit(QStringLiteral("EditStyle"))->setText(ListBox->currentItem()->text());
    if (FormMainFuFu) {
        FormMainFuFu->writeXml(QStringLiteral("writeXmlStyle"));
        FormMainFuFu->applyStyleFontSize();
    }
    if (FormLayout)
        FormLayout->relayoutPage();
    OpenPage->markModified();
    OpenPage->savePage(QStringLiteral("redo"));
}
