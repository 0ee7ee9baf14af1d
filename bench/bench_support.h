#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

class TFormMain;

namespace bench {
// An offscreen QApplication for the benchmarks that need widgets; made once.
void ensureApplication();

void writeFile(const QString& path, const QByteArray& data);

// The designer started on its own copy of the program folder, its window shown at
// 1280 x 800; freed with the session.
struct DesignerSession {
    QTemporaryDir dir;
    TFormMain* w = nullptr;

    DesignerSession();
    ~DesignerSession();
    DesignerSession(const DesignerSession&) = delete;
    DesignerSession& operator=(const DesignerSession&) = delete;

    QString program() const { return dir.path() + QStringLiteral("/Tarvik/"); }
    QString project() const { return dir.path() + QStringLiteral("/project/"); }
    QString pageFile(int n) const { return project() + QStringLiteral("pages/page%1.xml").arg(n); }
    // Writes a project of this framework whose pages are these documents (page1.xml,
    // page2.xml, ...; the first publishes as index.html), loads it and opens every page.
    void openProject(const char* frame, const QList<QByteArray>& pages);
};
} // namespace bench
