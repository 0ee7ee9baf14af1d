#include "mainwindow/main.h"
#include "platform/ui.h"
#include "properties/UnitColorWin.h"
#include "properties/UnitOpenImage.h"
#include <memory>

// Each pick uses a fresh picker, gone when the pick ends; the picker leaves the
// user's choice in pickedImage or pickedColor.

QString TFormMain::pickImage()
{
    const auto picker = std::make_unique<TFormOpenImage>(this);
    platform::ui::execModal(picker.get());
    return pickedImage;
}

QString TFormMain::pickColor(const QString& colorText)
{
    const auto picker = std::make_unique<TFormColorWin>(this);
    picker->initialColor = colorText;
    picker->showModal();
    return pickedColor;
}
