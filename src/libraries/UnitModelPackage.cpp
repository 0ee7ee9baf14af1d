#include "libraries/UnitModelPackage.h"
#include "libraries/library_shared.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/UnitExportProject.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFileInfo>
#include <algorithm>
#include <optional>

using platform::XmlNode;

namespace {

// a.b.png -> a_big.b: first "."-field, "_big.", second field.
QString bigPreviewName(const QString& preview)
{
    return TFormFunction::nthField(preview, QLatin1Char('.'), 1) + QStringLiteral("_big.")
           + TFormFunction::nthField(preview, QLatin1Char('.'), 2);
}

// Copies one named file between library folders, replacing; unusable names are
// logged and skipped, failed copies ignored.
void copyNamed(TFormMain& m, const QString& name, const QString& from, const QString& to, const char* what)
{
    if (name.trimmed().isEmpty() || !libraryName(m, name, what) || !platform::fs::fileExists(from + name))
        return;
    platform::fs::makePath(to);
    platform::fs::copyFile(from + name, to + name, true);
}

// Page-less parts of an entry: preview with its large preview, and the images.
void copyModelExtras(TFormMain& m, const XmlNode& model, const QString& from, const QString& to)
{
    const QString preview = docread::subText(model, "preview").trimmed();
    if (!preview.isEmpty()) {
        copyNamed(m, preview, from + QStringLiteral("preview\\"), to + QStringLiteral("preview\\"), "preview");
        copyNamed(m, bigPreviewName(preview), from + QStringLiteral("preview\\"), to + QStringLiteral("preview\\"), "preview");
    }
    for (const QString& image : docread::subText(model, "image").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        copyNamed(m, image.trimmed(), from + QStringLiteral("images\\"), to + QStringLiteral("images\\"), "image");
}

void appendModel(XmlNode models, const XmlNode& from, const QString& file)
{
    XmlNode model = models.addChild(QStringLiteral("model"));
    model.addChild(QStringLiteral("name")).setText(docread::subText(from, "name"));
    model.addChild(QStringLiteral("file")).setText(file);
    model.addChild(QStringLiteral("preview")).setText(docread::subText(from, "preview"));
    model.addChild(QStringLiteral("image")).setText(docread::subText(from, "image"));
}

XmlNode firstNamed(const XmlNode& parent, const QString& name)
{
    for (const XmlNode& child : parent.children())
        if (docread::subText(child, "name") == name)
            return child;
    return XmlNode();
}

} // namespace

TModelPackageDialog::TModelPackageDialog(TFormMain& main, const QString& caption, const QString& okText, QWidget* parent)
    : QDialog(parent), m(main)
{
    setWindowTitle(caption);
    resize(532, 530);
    auto* layout = new QVBoxLayout(this);
    checkTree = new TCheckTreeview(this);
    checkTree->setHeaderHidden(true);
    checkTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(checkTree, 1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();
    layout->addWidget(ProgressBar);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    bottom->setFixedHeight(41);
    ButtonOk = new QPushButton(okText, bottom);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), bottom);
    layout->addWidget(bottom);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TModelPackageDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int width = ButtonOk->parentWidget()->width();
    ButtonOk->move(width - 165, 8);
    ButtonCancel->move(width - 84, 8);
}

void TModelPackageDialog::fillTree(const XmlNode& frameworks)
{
    auto* root = new QTreeWidgetItem(checkTree, QStringList(getLangText(QStringLiteral("模板"), 10281)));
    if (!frameworks.isNull())
        for (const XmlNode& frame : frameworks.children()) {
            auto* frameNode = new QTreeWidgetItem(root, QStringList(frame.nodeName()));
            for (const XmlNode& category : frame.children()) {
                auto* categoryNode = new QTreeWidgetItem(frameNode, QStringList(docread::subText(category, "name")));
                for (const XmlNode& model : category.findChild(QStringLiteral("models")).children())
                    new QTreeWidgetItem(categoryNode, QStringList(docread::subText(model, "name")));
            }
        }
    checkTree->setChecked(true);
    checkTree->checkAll();
    checkTree->collapseAll();
    root->setExpanded(true);
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setExpanded(true);
}

bool TModelPackageDialog::isChecked(const QString& framework, const QString& category, const QString& model, int level) const
{
    for (QTreeWidgetItemIterator it(checkTree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        int depth = 0;
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            ++depth;
        if (depth != level)
            continue;
        const QTreeWidgetItem* parent = node->parent();
        const bool match = level == 1   ? node->text(0) == framework
                           : level == 2 ? node->text(0) == category && parent->text(0) == framework
                                        : node->text(0) == model && parent->text(0) == category
                                              && parent->parent()->text(0) == framework;
        if (match)
            return checkTree->isNodeChecked(node);
    }
    return false;
}

void TModelPackageDialog::showStep(int i, int n)
{
    const int value = n > 0 ? int(platform::roundHalfEven(double(i) / n * 99)) : 1;
    ProgressBar->setValue(std::clamp(value, 1, 98));
    QCoreApplication::processEvents();
}

TFormExportModel::TFormExportModel(TFormMain& main, QWidget* parent)
    : TModelPackageDialog(main, getLangText(QStringLiteral("导出模板"), 10450), getLangText(QStringLiteral("导出"), 10449), parent)
{
    setObjectName(QStringLiteral("FormExportModel"));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { exportPackage(); });
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(m.appPath + QStringLiteral("model\\model.xml"));
        fillTree(index.documentElement());
    });
}

void TFormExportModel::exportPackage()
{
    const QString chosen = platform::ui::saveFile(QString(), QString(), QStringLiteral("*.mdl (*.mdl)"));
    if (chosen.isEmpty())
        return;
    const QString target = TFormFunction::removeFileExt(chosen) + QStringLiteral(".mdl");
    // The old package is replaced only by a complete new one.
    if (platform::fs::exists(target)
        && platform::ui::question(getLangText(QStringLiteral("文件已经存在，要覆盖吗？"), 10276)) != platform::ui::Answer::Yes)
        return;
    ProgressBar->show();
    ProgressBar->setValue(1);
    const QString stage = m.appPath + QStringLiteral("temp\\export") + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('\\');
    const QString library = m.appPath + QStringLiteral("model\\");
    const bool written = reportingFailure([&] {
        try {
            TFormFunction::deleteDir(stage);
            for (const char* sub : {"preview", "images", "xml"})
                if (!platform::fs::makePath(stage + QLatin1String(sub)))
                    throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(stage + QLatin1String(sub)));
            const QString skeleton = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<modelAll>\r\n\t<language>%1</language>\r\n"
                                                    "\t<version>%2</version>\r\n\t<modelRoot></modelRoot>\r\n</modelAll>\r\n")
                                         .arg(m.language.toHtmlEscaped(), m.version.toHtmlEscaped());
            platform::XmlDocument package;
            package.loadFromText(skeleton);
            platform::XmlDocument index;
            index.loadFromFile(library + QStringLiteral("model.xml"));
            XmlNode root = package.documentElement().child(QStringLiteral("modelRoot"));
            const QList<XmlNode> frames = index.documentElement().children();
            for (int i = 0; i < frames.size(); ++i) {
                const QString frame = frames[i].nodeName();
                if (isChecked(frame, {}, {}, 1)) {
                    XmlNode outFrame = root.addChild(frame);
                    for (const XmlNode& category : frames[i].children()) {
                        const QString categoryName = docread::subText(category, "name");
                        if (!isChecked(frame, categoryName, {}, 2))
                            continue;
                        XmlNode outCategory = outFrame.addChild(QStringLiteral("type"));
                        outCategory.addChild(QStringLiteral("name")).setText(categoryName);
                        XmlNode models = outCategory.addChild(QStringLiteral("models"));
                        for (const XmlNode& model : category.findChild(QStringLiteral("models")).children()) {
                            if (!isChecked(frame, categoryName, docread::subText(model, "name"), 3))
                                continue;
                            appendModel(models, model, docread::subText(model, "file"));
                            copyNamed(m, docread::subText(model, "file").trimmed(), library + QStringLiteral("xml\\"),
                                      stage + QStringLiteral("xml\\"), "file");
                            copyModelExtras(m, model, library, stage);
                        }
                    }
                }
                showStep(i, int(frames.size()));
            }
            package.saveToFile(stage + QStringLiteral("model.xml"));
            TFormExportProject::writePackage(stage, target, QStringLiteral("model"));
        } catch (...) {
            TFormFunction::deleteDir(stage);
            throw;
        }
        TFormFunction::deleteDir(stage);
    });
    ProgressBar->setValue(100);
    if (!written)
        return;
    platform::ui::message(getLangText(QStringLiteral("导出完成！"), 10509));
    accept();
}

TFormImportModel::TFormImportModel(TFormMain& main, const QString& packageFolder, QWidget* parent)
    : TModelPackageDialog(main, getLangText(QStringLiteral("导入模板"), 10451), getLangText(QStringLiteral("导入"), 10448), parent),
      folder(platform::fs::withTrailingSeparator(packageFolder))
{
    setObjectName(QStringLiteral("FormImportModel"));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { importPackage(); });
    reportingFailure([&] {
        platform::XmlDocument package;
        package.loadFromFile(folder + QStringLiteral("model.xml"));
        fillTree(package.documentElement().findChild(QStringLiteral("modelRoot")));
    });
}

void TFormImportModel::importPackage()
{
    using platform::ui::Answer;
    ProgressBar->show();
    ProgressBar->setValue(1);
    const QString library = m.appPath + QStringLiteral("model\\");
    const bool imported = reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(library + QStringLiteral("model.xml"));
        platform::XmlDocument package;
        package.loadFromFile(folder + QStringLiteral("model.xml"));
        const QList<XmlNode> frames = package.documentElement().findChild(QStringLiteral("modelRoot")).children();
        std::optional<Answer> forAll;
        for (int i = 0; i < frames.size() && forAll != Answer::NoToAll; ++i) {
            const QString frame = frames[i].nodeName();
            if (isChecked(frame, {}, {}, 1)) {
                XmlNode libraryFrame = index.documentElement().child(frame);
                for (const XmlNode& category : frames[i].children()) {
                    const QString categoryName = docread::subText(category, "name");
                    if (forAll == Answer::NoToAll || !isChecked(frame, categoryName, {}, 2))
                        continue;
                    XmlNode target = firstNamed(libraryFrame, categoryName);
                    if (target.isNull()) {
                        target = libraryFrame.addChild(QStringLiteral("type"));
                        target.addChild(QStringLiteral("name")).setText(categoryName);
                        target.addChild(QStringLiteral("models"));
                    }
                    XmlNode models = target.child(QStringLiteral("models"));
                    for (const XmlNode& model : category.findChild(QStringLiteral("models")).children()) {
                        const QString name = docread::subText(model, "name");
                        if (forAll == Answer::NoToAll)
                            break;
                        if (!isChecked(frame, categoryName, name, 3))
                            continue;
                        XmlNode existing = firstNamed(models, name);
                        if (!existing.isNull() && !forAll) {
                            const Answer a = platform::ui::questionToAll(
                                QLatin1Char('"') + frame + QLatin1Char('-') + categoryName + QLatin1Char('-') + name + QLatin1Char('"')
                                + getLangText(QStringLiteral("已存在，是否覆盖？"), 10788));
                            if (a == Answer::NoToAll || a == Answer::YesToAll)
                                forAll = a;
                            if (a != Answer::Yes && a != Answer::YesToAll)
                                continue;
                        }
                        const QString packageFile = docread::subText(model, "file").trimmed();
                        QString file = packageFile;
                        if (!packageFile.isEmpty() && libraryName(m, packageFile, "file")) {
                            const QString from = folder + QStringLiteral("xml\\") + packageFile;
                            if (!existing.isNull() && docread::subText(existing, "file") == packageFile) {
                                platform::fs::copyFile(from, library + QStringLiteral("xml\\") + packageFile, true);
                            } else {
                                const QString fresh = TFormFunction::uniqueFileName(library + QStringLiteral("xml\\"),
                                                                                    QStringLiteral("customModel"), QStringLiteral(".xml"));
                                file = QFileInfo(platform::fs::native(fresh)).fileName();
                                m.copyPageXml(from, fresh, QString(), QString(), QString(), QString());
                            }
                        } else if (!packageFile.isEmpty()) {
                            continue; // a name that is no bare file name brings nothing in
                        }
                        if (existing.isNull()) {
                            appendModel(models, model, file);
                        } else {
                            existing.child(QStringLiteral("file")).setText(file);
                            existing.child(QStringLiteral("preview")).setText(docread::subText(model, "preview"));
                            existing.child(QStringLiteral("image")).setText(docread::subText(model, "image"));
                        }
                        copyModelExtras(m, model, folder, library);
                    }
                }
            }
            showStep(i, int(frames.size()));
        }
        index.saveToFile(library + QStringLiteral("model.xml"));
    });
    ProgressBar->setValue(100);
    if (!imported)
        return;
    platform::ui::message(getLangText(QStringLiteral("导入完成！"), 10510));
    accept();
}

void TFormMain::showExportModelDialog()
{
    TFormExportModel dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::importModelFrom(const QString& folder)
{
    TFormImportModel dialog(*this, folder, this);
    platform::ui::execModal(&dialog);
}
