#include "properties/UnitOpenImage.h"

TFormOpenImage::TFormOpenImage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOpenImage"));
    setWindowTitle(QStringLiteral("打开图片"));
}
