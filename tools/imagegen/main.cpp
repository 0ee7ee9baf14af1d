// Draws the pictures of the program folder: the component and canvas pictures
// under images\, the tool bar's under images\toolbar\, the palette icons under
// images\comico\ and the style previews named by componentstyle\componentstyle.xml
// (run datagen first).
// Run by hand: imagegen <repository>/data
#include "draw.h"
#include <QGuiApplication>
#include <cstdio>

namespace imagegen {
void writeModelPictures(const QString& dataDir); // model.cpp
void writeNumberingPictures(const QString& dataDir); // gen_editors.cpp
void writePickerData(const QString& dataDir);    // gen_pickers.cpp
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen <data folder>\n");
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    imagegen::writeImages(dataDir);
    imagegen::writeIcons(dataDir);
    imagegen::writeToolbar(dataDir);
    imagegen::writePreviews(dataDir);
    imagegen::writeModelPictures(dataDir);
    imagegen::writeSitePictures(dataDir);
    imagegen::writeNumberingPictures(dataDir);
    imagegen::writeSheetPictures(dataDir);
    imagegen::writePickerData(dataDir);
    std::printf("imagegen: wrote the pictures into %s\n", argv[1]);
    return 0;
}
