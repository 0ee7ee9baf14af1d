/*
 * Checks the sizes computed for fonts, text and pictures, mostly against literal numbers.
 * Conversions that need no form run as plain tests; the others use MeasureTest, which has the
 * global forms created and gives each test its own temporary folder. Pictures are written through
 * native paths and read through designer paths, so the path translation is exercised too. Several
 * results round a half to the even neighbour, which matters when an expected value is worked out
 * by hand.
 */
#include "support/harness.h"
#include "support/testutil.h"
#include "mainwindow/main.h"
#include "utilities/UnitFontSizeMap.h"
#include "utilities/UnitFunction.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using F = TFormFunction;

using testutil::crc32;

TEST(FontSizeMap, TellingRowsAndStrictRise)
{
    // The table has to be filled before an entry is read.
    fillFontSizeMap();
    const int rows[][2] = {{1, 2},    {2, 4},     {3, 5},     {7, 11},    {8, 12},      {9, 13},     {10, 14},
                           {11, 16},  {12, 17},   {13, 18},   {14, 23},   {24, 39},     {72, 116},   {100, 160},
                           {768, 1237}, {1000, 1609}};
    for (const auto& r : rows)
        EXPECT_EQ(fontSizeMapEntry(r[0]), r[1]) << "k=" << r[0];
    // A strict rise means no two keys share a value. The assertion stops at the first break
    // instead of reporting up to a thousand rows.
    for (int k = 2; k <= FontSizeMapMax; ++k)
        ASSERT_GT(fontSizeMapEntry(k), fontSizeMapEntry(k - 1)) << "k=" << k;
    // Keys just outside the range give 0, which no valid key does, since entry 1 is 2 and the rest
    // lie above it.
    EXPECT_EQ(fontSizeMapEntry(0), 0);
    EXPECT_EQ(fontSizeMapEntry(1001), 0);
}

// Pictures in a temporary folder; the main window only for its label and framework.
class MeasureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        testsupport::ensureGlobalForms();
    }
    // projectFrame sits on the global main form and outlives the test; a framework left behind
    // would change the default font size in later tests.
    void TearDown() override { FormMain->projectFrame = QStringLiteral("html5"); }
    QString nativeDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString appPath() const { return platform::fs::designer(nativeDir()); }
    // The extension in the name picks the file format, so photo.jpg is a real JPEG. The save is
    // checked with EXPECT because an ASSERT cannot be used in a function that returns a value.
    QString picture(const QString& name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        EXPECT_TRUE(img.save(nativeDir() + name));
        return appPath() + name;
    }
    QTemporaryDir m_dir;
};

TEST(Measure, PixelsToPoints)
{
    // Small sizes agree with the first font map key whose entry reaches the pixels: 3 lies between
    // entries 2 and 4 and gives key 2. Above 1000 the results follow px - round(px / 12) - 3, so
    // 1200 gives 1200 - 100 - 3 = 1097. Text that is no whole number, or too large for an int,
    // gives 8.
    struct Case {
        const char* px;
        int points;
    } const cases[] = {
        {"12", 8},   {"14", 10},    {"16", 11},  {"18", 13},   {"24", 15},  {"0", 1},     {"1", 1},
        {"2", 1},    {"-5", 1},     {"3", 2},    {"1000", 622}, {"1001", 915}, {"1200", 1097},
        {"1206", 1103}, // 1206 / 12 = 100.5 goes to the even 100
        {"1218", 1113}, // 1218 / 12 = 101.5 goes to the even 102
        {"12px", 8},    // not a whole number
        {"abc", 8},     {"1.5", 8}, {"99999999999", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::pxToFontSize(QString::fromUtf8(c.px)), c.points) << c.px;
}

TEST_F(MeasureTest, EmptyFontSizeDependsOnTheFramework)
{
    // Blank text has no pixels to convert, so the framework decides. The name is compared with its
    // case: "bootstrap" gets 8 where "Bootstrap" gets 9.
    const struct {
        const char* frame;
        int points;
    } cases[] = {{"html5", 8}, {"Jquery", 8}, {"Ext4.1", 8}, {"Bootstrap", 9}, {"Mobile_Html5_MUI", 9}, {"bootstrap", 8}};
    for (const auto& c : cases) {
        FormMain->projectFrame = QString::fromLatin1(c.frame);
        EXPECT_EQ(F::pxToFontSize(QString()), c.points) << c.frame;
        EXPECT_EQ(F::pxToFontSize(QStringLiteral("  ")), c.points) << c.frame;
    }
}

TEST(Measure, EstimatedWidthCountsGbkBytesAndRoundsHalfToEven)
{
    // At size 12 each byte counts 8.5 and 5 is added at the end: abcd gives 34 + 5 = 39, and two
    // Chinese characters with ab count as 6 bytes, 51 + 5 = 56. Empty text gives a fixed 16, more
    // than a single letter at this size.
    struct Case {
        const char* text;
        int size;
        int width;
    } const cases[] = {
        {"abcd", 12, 39},
        {"ab", 9, 19},   // 9 / 6 = 1.5 rounds to 2
        {"中", 21, 35},  // a Chinese character counts 2; 21 / 6 = 3.5 rounds to 4
        {"", 12, 16},
        {"", 0, 16},
        {"a", 15, 16},   // 15 / 6 = 2.5 rounds to 2: a = 20, c = 1, 1 + 10 + 5
        {"abc", 15, 38}, // 3 + 30 + 5
        {"a", 9, 12},    // 0.5 x 14 = 7 + 5
        {"abc", 9, 26},  // 21 + 5
        {"a", 12, 13},   // 8.5 goes to the even 8
        {"abc", 12, 31}, // 25.5 goes to the even 26
        {"中文ab", 12, 56},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::estimateTextWidth(QString::fromUtf8(c.text), c.size), c.width) << c.text << " " << c.size;
}

TEST_F(MeasureTest, MeasuredWidthUsesTheHiddenLabel)
{
    const QString text = QStringLiteral("测量 width");
    const int width = F::getTextWidth(text);
    // The expected width comes from the label's own font at run time, since a literal number would
    // hold only for the fonts of one machine.
    EXPECT_EQ(width, QFontMetrics(FormMain->LabelGetSizeWidth->font()).horizontalAdvance(text));
    EXPECT_GT(width, F::getTextWidth(QStringLiteral("x")));
    EXPECT_EQ(FormMain->LabelGetSizeWidth->text(), QStringLiteral("x")); // the label keeps the last text
    EXPECT_FALSE(FormMain->LabelGetSizeWidth->isVisible());
}

TEST_F(MeasureTest, PictureSizes)
{
    const QString png = picture("wide.png", 200, 100);
    // 7 matches no side of either picture, so an output left unset cannot pass.
    uint16_t w = 7, h = 7;
    getImageSize(png, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    const QString jpg = picture("photo.jpg", 30, 45);
    getImageSize(jpg, w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 45);

    // The height keeps the proportions, 100 x 50 / 200 = 25. A picture that cannot be read gives 1
    // instead of an exception.
    EXPECT_EQ(F::scaledImageHeight(png, 50), 25);
    EXPECT_EQ(F::scaledImageHeight(png, 5), 2); // 2.5 goes to the even 2
    EXPECT_EQ(F::scaledImageHeight(png, 7), 4); // 3.5 goes to the even 4
    EXPECT_EQ(F::scaledImageHeight(appPath() + "missing.png", 50), 1);

    F::getImageSizeOrDefault(jpg, w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 45);
    // w and h still hold 30 and 45 here, so 50 by 50 shows that both are overwritten.
    F::getImageSizeOrDefault(QString(), w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 50);
    F::getImageSizeOrDefault(appPath() + "missing.png", w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 50);
}

TEST_F(MeasureTest, UnreadablePictureRaisesWithZeroSize)
{
    testsupport::writeBytes(nativeDir() + "notes.png", "this is no picture");
    // Wrong content, a missing file and an empty path end alike: the exception leaves both outputs
    // at 0, not at the caller's old values.
    for (const QString& file : {appPath() + "notes.png", appPath() + "missing.png", QString()}) {
        uint16_t w = 9, h = 9;
        EXPECT_THROW(getImageSize(file, w, h), platform::EFileError) << file.toStdString();
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
    uint16_t w = 9, h = 9;
    F::getImageSizeOrDefault(appPath() + "notes.png", w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 50);
}

TEST_F(MeasureTest, SixteenBitSizesAndAnEmptyWidth)
{
    // A PNG whose header says 65536 x 3: the width keeps its lowest 16 bits, 0, so
    // the proportional height cannot be computed.
    QImage img(1, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(nativeDir() + "huge.png"));
    QByteArray bytes = testsupport::readBytes(nativeDir() + "huge.png");
    ASSERT_EQ(bytes.mid(12, 4), "IHDR");
    // In a PNG the type of the first chunk is at byte 12 and its 13 data bytes start at 16 with
    // the big-endian width. The checksum follows at 29 and must be redone after the change, or a
    // reader rejects the header.
    qToBigEndian<quint32>(65536, bytes.data() + 16);
    qToBigEndian<quint32>(crc32(bytes.mid(12, 17)), bytes.data() + 29); // type and data of IHDR
    testsupport::writeBytes(nativeDir() + "huge.png", bytes);
    uint16_t w = 9, h = 9;
    getImageSize(appPath() + "huge.png", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 3);
    // -1 marks a width of 0, apart from the 1 given for an unreadable picture.
    EXPECT_EQ(F::scaledImageHeight(appPath() + "huge.png", 100), -1);
}

TEST_F(MeasureTest, PicturePathsMatchCaseInsensitively)
{
    picture("Images.PNG", 10, 20);
    uint16_t w = 0, h = 0;
    getImageSize(appPath() + "images.png", w, h);
    EXPECT_EQ(h, 20);
}

} // namespace
