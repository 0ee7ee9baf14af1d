/*
 * Builds the About window in code at a fixed size and fills in name and version from the main
 * window, if there is one. The constructor creates the widgets first, because FormCreate and
 * initLanguage write into them, and fits the text labels last. The link label passes its click to
 * the main window, and the button closes the dialog.
 */
#include "mainwindow/UnitAbout.h"
#include "mainwindow/main.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QLabel* label(QWidget* parent, const char* name, int left, int top)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(left, top);
    return l;
}

// The link label answers a click, as the form's label did.
class LinkLabel : public QLabel {
public:
    // The handler is called without a test, so it must not be empty.
    LinkLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing the left button outside the label cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    // Naming the flags one by one leaves out the minimize, maximize and help buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(413, 273);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    Image1 = label(this, "Image1", 5, 8);
    Image1->resize(178, 199);

    LabelName = label(this, "LabelName", 233, 33);
    QFont title(QStringLiteral("微软雅黑"));
    title.setPixelSize(21);
    LabelName->setFont(title);
    // A lower bound for the adjustSize call at the end: a short title still gets 126 x 28.
    LabelName->setMinimumSize(126, 28);

    LabelVersion = label(this, "LabelVersion", 237, 70);
    Label3 = label(this, "Label3", 213, 188);
    Label3->setText(QStringLiteral("Copyright © Morvu"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 221, 387, 2);
    Panel1->setStyleSheet(QStringLiteral("background: #a0a0a0;"));

    Label4 = new LinkLabel(this, [this] { Label4Click(); });
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(32, 239, 93, 16);
    // A copy, so the larger underlined font stays with this label and the dialog keeps its 11
    // pixels.
    QFont link = font;
    link.setPixelSize(13);
    link.setUnderline(true);
    Label4->setFont(link);
    Label4->setStyleSheet(QStringLiteral("color: blue;"));
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->setText(QStringLiteral("www.morvu.com"));

    ButtonOK = new QPushButton(this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setGeometry(328, 237, 75, 25);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormAbout::ButtonOKClick);

    // Needs all the widgets above; the loop after it can measure the labels only once their texts
    // are set.
    FormCreate();
    for (QLabel* l : {LabelName, LabelVersion, Label3})
        l->adjustSize();
}

void TFormAbout::FormCreate()
{
    initLanguage();
    // Without a main window both labels stay empty and the dialog still opens.
    if (FormMain) {
        LabelVersion->setText(getLangText(QStringLiteral("版本："), 10704) + FormMain->version);
        LabelName->setText(FormMain->productTitle);
    }
}

void TFormAbout::initLanguage()
{
    ButtonOK->setText(getLangText(QStringLiteral("确定"), 10170));
    setWindowTitle(getLangText(QStringLiteral("关于"), 10070) + (FormMain ? FormMain->productName : QString()));
}

// Esc reaches QDialog::reject, which closes the box the same way.
void TFormAbout::ButtonOKClick() { accept(); }

// The main window decides what is opened; the text on the label plays no part.
void TFormAbout::Label4Click()
{
    if (FormMain)
        FormMain->openMakerSite();
}
