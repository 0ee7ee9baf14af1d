#include "properties/UnitProperty.h"
#include <QLineEdit>

TFormProperty* FormProperty = nullptr;

TFormProperty::TFormProperty(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormProperty"));
    const auto make = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->hide();
        return e;
    };
    EditType = make("EditType");
    EditLeft = make("EditLeft");
    EditTop = make("EditTop");
    EditRight = make("EditRight");
    EditBottom = make("EditBottom");
    EditWidth = make("EditWidth");
    EditHeight = make("EditHeight");
    EditWidth1 = make("EditWidth1");
    EditWidth2 = make("EditWidth2");
    EditWidth3 = make("EditWidth3");
    EditWidth4 = make("EditWidth4");
    EditWidth5 = make("EditWidth5");
    EditHeight1 = make("EditHeight1");
    EditHeight2 = make("EditHeight2");
    EditHeight3 = make("EditHeight3");
    EditHeight4 = make("EditHeight4");
    EditHeight5 = make("EditHeight5");
    EditHeight6 = make("EditHeight6");
}

QLineEdit* TFormProperty::edit(const QString& name) const
{
    return findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

void TFormProperty::showProperties(const QString& rows, const QString& className)
{
    // The rows themselves come with the sheet; the list decides whether it shows.
    shownRows = rows;
    shownClass = className;
    setVisible(!rows.trimmed().isEmpty());
}
