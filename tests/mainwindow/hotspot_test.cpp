#include "mainwindow/main_canvasedit.h"
#include "components/UnitImages.h"
#include "drop/drop_fixture.h"

// Hot spots dragged from the palette onto a picture, through the real drag events.

namespace {

class HotSpotTest : public DropTest {
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        openProject(QStringLiteral("Jquery"));
        image = dropNew(QStringLiteral("图片"), page(), QPoint(100, 50));
        ASSERT_FALSE(image.isEmpty());
        picture()->setGeometry(100, 50, 100, 90);
    }
    TJImages* picture() const { return qobject_cast<TJImages*>(control(image)); }
    QStringList hotsEntry() const
    {
        QStringList out;
        for (const platform::XmlNode& n : entry(image).findChild(QStringLiteral("hots")).children())
            out << n.text();
        return out;
    }
    // Leaving clears Qt's drag target, which would otherwise outlive this test's page.
    void leave()
    {
        QDragLeaveEvent e;
        QApplication::sendEvent(picture(), &e);
    }
    QString image;
};

TEST_F(HotSpotTest, ADroppedHotSpotIsAtMost90x70AndStaysOnThePicture)
{
    struct Case {
        const char* caption;
        QPoint at;
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"矩形热点", {20, 30}, "page12_jHotRectangle1", 80, 60},
        {"矩形热点", {5, 0}, "page12_jHotRectangle2", 90, 70},
        {"圆形热点", {0, 10}, "page12_jHotOval1", 90, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int snapshots = snapshotCount();
        EXPECT_EQ(dropNew(QString::fromUtf8(c.caption), picture(), c.at), QLatin1String(c.name));
        QWidget* spot = control(QLatin1String(c.name));
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->geometry(), QRect(100 + c.at.x(), 50 + c.at.y(), c.width, c.height));
        EXPECT_EQ(spot->parentWidget(), picture()->parentWidget());
        // The drop writes these, in this order; selecting the new spot then lets its readers add empty ones after them.
        EXPECT_EQ(elementNames(QLatin1String(c.name)).mid(0, 11),
                  QStringList({"name", "type", "pareant", "ParentImageName", "left", "top", "height", "width", "link",
                               "target", "htmlId"}));
        EXPECT_EQ(value(QLatin1String(c.name), "pareant"), "jFormRoot");
        EXPECT_EQ(value(QLatin1String(c.name), "ParentImageName"), image);
        EXPECT_EQ(value(QLatin1String(c.name), "left"), QString::number(c.at.x()));
        EXPECT_EQ(value(QLatin1String(c.name), "top"), QString::number(c.at.y()));
        EXPECT_EQ(value(QLatin1String(c.name), "width"), QString::number(c.width));
        EXPECT_EQ(value(QLatin1String(c.name), "height"), QString::number(c.height));
        EXPECT_EQ(value(QLatin1String(c.name), "link"), "");
        EXPECT_EQ(value(QLatin1String(c.name), "target"), "");
        // The page's html base ("index.html"), not its file's.
        EXPECT_EQ(value(QLatin1String(c.name), "htmlId"), QString(c.name).replace("page12_", "index_"));
        EXPECT_EQ(w->selectedNames, QStringList({QLatin1String(c.name)}));
        EXPECT_EQ(snapshotCount(), snapshots + 1);
    }
    const QStringList all{"page12_jHotRectangle1", "page12_jHotRectangle2", "page12_jHotOval1"};
    EXPECT_EQ(hotsEntry(), all);
    EXPECT_EQ(picture()->Hots.Text(), all.join("\r\n") + "\r\n");
    // Saved with the page: the file holds what the document holds.
    EXPECT_TRUE(pageBytes().contains("<ParentImageName>" + image.toUtf8() + "</ParentImageName>"));
}

// The loader fills only the classes' own fields; read through dynamic properties alone,
// a moved picture left the hot spots of a loaded page behind.
TEST_F(HotSpotTest, HotSpotsOfALoadedPageFollowTheirPicture)
{
    const QString name = dropNew(QStringLiteral("矩形热点"), picture(), QPoint(5, 5));
    QWidget* spot = control(name);
    ASSERT_NE(spot, nullptr);
    for (const char* property : {"ParentImageName", "XTop", "YLeft"})
        spot->setProperty(property, QVariant());
    picture()->setProperty("Hots", QVariant());
    picture()->move(200, 150);
    canvasedit::carryHotSpots(*w, picture());
    EXPECT_EQ(spot->pos(), QPoint(205, 155));
}

// Without the mend, a drag that was no hot spot passed through the picture to its
// container, and a drag from outside the palette was accepted by the picture.
TEST_F(HotSpotTest, APictureTakesOnlyHotSpotsFromThePalette)
{
    const QByteArray before = pageBytes();
    EXPECT_EQ(dropNew(QStringLiteral("按钮"), picture(), QPoint(10, 10)), QStringLiteral("<refused>"));
    leave();

    pick(QStringLiteral("矩形热点"));
    QMimeData foreign;
    foreign.setText(QStringLiteral("dragged text"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    leave();
    EXPECT_EQ(pageBytes(), before);
    EXPECT_TRUE(hotsEntry().isEmpty());
}

} // namespace
