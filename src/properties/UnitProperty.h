#pragma once
#include <QString>
#include <QWidget>

class QLineEdit;

// Property sheet, docked into the main window; created once at start-up, reached through FormProperty.
class TFormProperty : public QWidget {
    Q_OBJECT
public:
    explicit TFormProperty(QWidget* parent = nullptr);

    // Type, position and size fields that canvas editing fills and the binding writes.
    QLineEdit* EditType = nullptr;
    QLineEdit* EditLeft = nullptr;
    QLineEdit* EditTop = nullptr;
    QLineEdit* EditRight = nullptr;
    QLineEdit* EditBottom = nullptr;
    QLineEdit* EditWidth = nullptr;
    QLineEdit* EditHeight = nullptr;
    // Zone sizes of the framesets.
    QLineEdit* EditWidth1 = nullptr;
    QLineEdit* EditWidth2 = nullptr;
    QLineEdit* EditWidth3 = nullptr;
    QLineEdit* EditWidth4 = nullptr;
    QLineEdit* EditWidth5 = nullptr;
    QLineEdit* EditHeight1 = nullptr;
    QLineEdit* EditHeight2 = nullptr;
    QLineEdit* EditHeight3 = nullptr;
    QLineEdit* EditHeight4 = nullptr;
    QLineEdit* EditHeight5 = nullptr;
    QLineEdit* EditHeight6 = nullptr;
    // A field by its name ("EditWidth1", "EditHeight4" ...); nullptr when there is none.
    QLineEdit* edit(const QString& name) const;

    // Shows the rows of a comma-separated row list for the class; an empty list hides the sheet.
    void showProperties(const QString& rows, const QString& className);
    QString shownRows;  // the row list last shown
    QString shownClass; // its class
};

extern TFormProperty* FormProperty;
