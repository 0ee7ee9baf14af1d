#include "cloud/UnitCloudSync.h"

TFormCloudSync* FormCloudSync = nullptr;

TFormCloudSync::TFormCloudSync(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCloudSync"));
}
