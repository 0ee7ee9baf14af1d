#pragma once
#include <QDialog>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

// What the font-icon and bullet pickers share: a scrolled grid of small pictures over
// a hidden list of names, a selection mark and the scrolling rules.
class TPickerIconGrid : public QDialog {
    Q_OBJECT
public:
    TPickerIconGrid(QWidget* parent, int pictureSize, int pitch);

    QListWidget* ListBoxIcon = nullptr; // hidden: the names; its selected index is the choice
    QGroupBox* GroupBoxIcon = nullptr;
    QScrollBar* ScrollBar = nullptr;
    QFrame* Panel = nullptr;     // viewport
    QWidget* PanelList = nullptr; // holds the pictures, scrolled by moving its top
    QFrame* ShapeSelect = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    int columns() const;
    // Adds the picture of entry n from `file` (nothing shown when it cannot be read).
    void addPicture(int n, const QString& file);
    void selectIcon(int n);
    int selectedIndex() const;
    QString selectedEntry() const;

    // Scrolling as the scroll bar and the wheel drive it.
    void scrollLines(int lines);    // negative: up
    void scrollPages(int pages);    // negative: up
    void scrollTrack(int position); // thumb at 0..100
    void scrollEnd();               // sets the bar from the list's top
    void wheel(int delta);

protected:
    // The framed grid at (8, 27) of the given size with its scroll bar (driving the scrolling
    // below), viewport, picture holder and mark.
    void buildGrid(int width, int height, int listWidth);
    void clearPictures();
    bool eventFilter(QObject* watched, QEvent* event) override;

    int pictureSize_;
    int pitch_;
    int lineStep_;

private:
    int bottomLimit() const;
    void setTop(int top);
};

namespace pickers {
// Copies a file into the folder under `relative` (sub-folders made as needed), replacing
// an older copy only once the new one is complete. False, with a message to the user,
// when it fails or `relative` would leave the folder.
bool copyInto(const QString& source, const QString& folder, const QString& relative);
// True when `file` lies directly in `folder` (compared as Windows did, letter case aside).
bool liesIn(const QString& file, const QString& folder);
} // namespace pickers
