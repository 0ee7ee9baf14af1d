#pragma once
#include "support/harness.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace gentest {

// Chromium and node for the browser checks; a test skips when either is missing.
struct BrowserTools {
    QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    bool missing() const { return chromium.isEmpty() || node.isEmpty(); }
};
inline constexpr const char* kNoBrowser = "chromium or node is not installed (scripts/setup installs both)";

// The built program folder's site libraries copied into a test's program folder (`programDir`
// ends in a slash), as an installed designer has them.
inline void copySiteLibraries(const QString& programDir)
{
    const QString libraries = QStringLiteral(TARVIK_PROGRAM_DIR "/componentstyle");
    ASSERT_TRUE(QFile::exists(libraries + QStringLiteral("/public/js/jquery-1.10.2.js")))
        << "the site libraries are not in the built program folder: run scripts/setup, then build";
    testsupport::copyTree(libraries, programDir + QStringLiteral("componentstyle"));
}

// The tools of a test that opens a site in Chromium, once the site libraries are in its
// program folder; none when the test is to stop there: skipped when a tool is missing,
// failed when the libraries are.
inline std::optional<BrowserTools> browserWithSiteLibraries(const QString& programDir)
{
    BrowserTools tools;
    if (tools.missing()) {
        [] { GTEST_SKIP() << kNoBrowser; }();
        return std::nullopt;
    }
    copySiteLibraries(programDir);
    if (::testing::Test::HasFatalFailure())
        return std::nullopt;
    return tools;
}

// Opens the pages in one headless Chromium through browsercheck.js: one report per page (its
// script errors, failed loads, requests off the machine, and the value of `evaluate` when given).
inline QJsonArray runBrowserCheck(const QString& node, const QString& chromium, const QStringList& urls,
                                  const QString& evaluate = QString())
{
    QProcess p;
    if (!evaluate.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BROWSERCHECK_EVAL"), evaluate);
        p.setProcessEnvironment(env);
    }
    p.start(node, QStringList{QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/browsercheck.js"), chromium} + urls);
    EXPECT_TRUE(p.waitForFinished(280000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.constData();
    const QJsonArray report = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    EXPECT_EQ(report.size(), urls.size()) << err.constData();
    return report;
}

} // namespace gentest
