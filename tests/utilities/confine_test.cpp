#include "support/harness.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"
#include <QDir>
#include <QFile>

namespace {

class ConfinedFileTest : public ProgramFolderTest {
protected:
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }
};

// A name refused by the confinement rules used to vanish without a word, unlike every
// other refusal: a damaged or hostile page showed no picture and nobody could tell why.
TEST_F(ConfinedFileTest, RefusalsAreLoggedWithTheElementAndTheValue)
{
    QDir().mkpath(nativeDir() + "proj/files");
    const QString files = appPath() + "proj\\files";
    const char* refused[] = {"../main.xml", "a/../../x.png", "/etc/passwd", "C:\\x.png", "..\\..\\x.png"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        QFile::remove(nativeDir() + "log/log.txt");
        EXPECT_EQ(TFormFunction::confinedFile(files, QString::fromUtf8(name), "page3.xml/background"), QString());
        EXPECT_TRUE(logText().contains(QStringLiteral("page3.xml/background: refused file name '%1'").arg(QString::fromUtf8(name))))
            << logText().toStdString();
    }
    QFile::remove(nativeDir() + "log/log.txt");
    EXPECT_EQ(TFormFunction::confinedFile(files, "图片.png", "x"), files + "\\图片.png");
    EXPECT_EQ(TFormFunction::confinedFile(files, "", "x"), QString());
    EXPECT_FALSE(QFile::exists(nativeDir() + "log/log.txt")) << "names that stay inside and empty names are no refusal";
}

} // namespace
