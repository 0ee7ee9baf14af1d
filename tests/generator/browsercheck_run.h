#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace gentest {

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
