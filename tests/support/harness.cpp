/*
 * Gives each test its own program folder under a temporary directory, along with helpers to read,
 * write, copy and compare files. ProgramFolderTest::SetUp fills the folder, redirects the
 * configuration to it and points the main form at it. The global forms are created once and shared
 * by the tests of a process, so whatever a test changes in them stays unless it is set again.
 */
#include "support/harness.h"
#include "support/socketfile.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <filesystem>

namespace testsupport {

QByteArray readBytes(const QString& nativePath)
{
    QFile f(nativePath);
    // A file that cannot be opened gives the same empty result as an empty file; a test that cares
    // must check for existence itself.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& nativePath, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(nativePath).absolutePath());
    QFile f(nativePath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

void copyTree(const QString& from, const QString& to)
{
    // std::filesystem copies without the per-file sync that QFile::copy costs.
    namespace sfs = std::filesystem;
    // Errors go into ec and are dropped, so a missing source shows up later as missing files and
    // not as an exception here.
    std::error_code ec;
    sfs::create_directories(to.toStdString(), ec);
    sfs::copy(from.toStdString(), to.toStdString(),
              sfs::copy_options::recursive | sfs::copy_options::overwrite_existing | sfs::copy_options::copy_symlinks, ec);
}

void makeProgramFolder(const QString& target)
{
    // The pictures are never written by the designer: hard links to one copy made per
    // test process keep each test's set-up cheap. Everything else is a real copy.
    namespace sfs = std::filesystem;
    // Lives until the process ends. A hard link shares its content with this copy, so a test that
    // overwrote a picture in place would change it for the tests after it.
    static QTemporaryDir shared;
    static bool ready = false;
    const sfs::path images = sfs::path(shared.path().toStdString()) / "images";
    if (!ready) {
        copyTree(QStringLiteral(TARVIK_DATA_DIR) + QStringLiteral("/images"), QString::fromStdString(images.string()));
        ready = true;
    }
    std::error_code ec;
    sfs::create_directories(target.toStdString(), ec);
    for (const auto& entry : sfs::directory_iterator(TARVIK_DATA_DIR, ec)) {
        if (entry.path().filename() == "images")
            continue;
        sfs::copy(entry.path(), sfs::path(target.toStdString()) / entry.path().filename(),
                  sfs::copy_options::recursive | sfs::copy_options::overwrite_existing, ec);
    }
    sfs::copy(images, sfs::path(target.toStdString()) / "images",
              sfs::copy_options::recursive | sfs::copy_options::create_hard_links, ec);
    if (ec) // a file system without hard links: copy instead
        copyTree(QString::fromStdString(images.string()), target + QStringLiteral("/images"));
}

QString lineDiff(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    // Longest common subsequence table; golden files are small.
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    // l[i][j] is the length of the longest common run of lines, gaps allowed, from a[i] and b[j]
    // to the end. It is filled backwards because each cell needs its right and lower neighbours.
    std::vector<std::vector<int>> l(n + 1, std::vector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            l[i][j] = a[i] == b[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
    QString out = QStringLiteral("--- expected\n+++ actual\n");
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i, ++j;
        } else if (j < m && (i == n || l[i][j + 1] >= l[i + 1][j])) {
            out += QStringLiteral("@%1 +").arg(j + 1) + b[j] + QLatin1Char('\n');
            ++j;
        } else {
            out += QStringLiteral("@%1 -").arg(i + 1) + a[i] + QLatin1Char('\n');
            ++i;
        }
    }
    return out;
}

void ensureGlobalForms()
{
    if (!FormMain)
        FormMain = new TFormMain();
    if (!FormFunction)
        FormFunction = new TFormFunction(FormMain);
}

} // namespace testsupport

void ProgramFolderTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    const QString program = m_dir->path() + QStringLiteral("/Tarvik");
    testsupport::makeProgramFolder(program);
    QDir().mkpath(m_dir->path() + QStringLiteral("/config"));
    // Set before the forms are created, so that settings looked up through this variable come from
    // the test's folder and not from the user's own.
    qputenv("XDG_CONFIG_HOME", (m_dir->path() + QStringLiteral("/config")).toUtf8());
    testsupport::ensureGlobalForms();
    // Needed for every test, as the shared form still holds the folder of the test before.
    FormMain->appPath = appPath();
    platform::ui::setTestMode(true);
    platform::ui::clearQueue();
    platform::ui::clearRecords();
}

void ProgramFolderTest::TearDown()
{
    // Drops answers that were never used, so they cannot reply to a dialog of a later test.
    platform::ui::clearQueue();
}

QString ProgramFolderTest::nativeDir() const
{
    return m_dir->path() + QStringLiteral("/Tarvik/");
}

QString ProgramFolderTest::appPath() const
{
    return platform::fs::designer(nativeDir());
}

QString ProgramFolderTest::copyFixture(const QString& name)
{
    const QString target = m_dir->path() + QStringLiteral("/projects/") + name;
    testsupport::copyTree(QStringLiteral(TARVIK_FIXTURES_DIR) + QLatin1Char('/') + name, target);
    return target + QLatin1Char('/');
}

namespace testsupport {

bool makeSocketFile(const QString& nativePath)
{
    // Socket addresses are short: bind in a short folder, then move the file into place.
    QTemporaryDir shortDir(QStringLiteral("/tmp/tvsXXXXXX"));
    const QByteArray bound = QFile::encodeName(shortDir.path() + QStringLiteral("/s"));
    sockaddr_un address{};
    // The >= keeps one byte free for the closing zero, which the zero-filled address already
    // supplies.
    if (!shortDir.isValid() || bound.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bound.constData(), size_t(bound.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd); // the file stays
    // The move has to happen before shortDir is destroyed, since that deletes its folder. rename
    // does not cross file systems; in that case the function returns false.
    return ok && ::rename(bound.constData(), QFile::encodeName(nativePath).constData()) == 0;
}

} // namespace testsupport
