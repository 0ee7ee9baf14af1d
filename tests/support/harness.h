#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Each test gets a fresh program folder holding the shipped data, with
// XDG_CONFIG_HOME inside it, and the global forms pointing at it.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Program folder in native form with a trailing "/", and in the designer's form.
    QString nativeDir() const;
    QString appPath() const; // designer form, trailing "\"

    // Copies tests/fixtures/<name> into the program folder's sibling "projects/<name>"
    // and returns its native path with a trailing "/".
    QString copyFixture(const QString& name);

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace testsupport {
QByteArray readBytes(const QString& nativePath);
void writeBytes(const QString& nativePath, const QByteArray& data);
// Copies a folder tree (native paths).
void copyTree(const QString& from, const QString& to);
// Fills a program folder with the shipped data.
void makeProgramFolder(const QString& target);
// Unified-style line diff of two texts, for golden-file failures.
QString lineDiff(const QString& expected, const QString& actual);
// Creates the global forms the routines under test reach (FormMain, FormFunction).
void ensureGlobalForms();
} // namespace testsupport
