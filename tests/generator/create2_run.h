#pragma once
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/paths.h"
#include <QFile>
#include <QString>
#include <memory>

namespace gentest {

// A Bootstrap or MUI run on a test project (`project` ends in "/"): `styleKinds` written as
// the project's styles.xml under `frame` and loaded, and the page given as its text. The
// site would go to the project's "site" folder.
inline std::unique_ptr<TFormCreate2Run> create2Run(const QString& appPath, const QString& project, const QString& frame,
                                                   const QString& styleKinds, const QString& pageXml)
{
    QFile f(project + QStringLiteral("styles.xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("<componentstyle><%1>%2</%1></componentstyle>").arg(frame, styleKinds).toUtf8());
    f.close();
    TFormCreate2Run::Options o;
    o.appPath = appPath;
    o.projectDir = platform::fs::designer(project);
    o.target = platform::fs::designer(project + QStringLiteral("site"));
    o.mode = QStringLiteral("all");
    auto run = std::make_unique<TFormCreate2Run>(o, TFormCreate2Run::Callbacks{});
    run->frame = frame;
    run->styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
    run->page.loadFromText(pageXml);
    return run;
}

} // namespace gentest
