#pragma once
#include <QString>

class QComboBox;
class QDialog;
class QWidget;

// What the chart, text and script editors share.
namespace texteditors {

// Centres the dialog on the main window and shows it modally through platform::ui.
int showCentred(QDialog* dialog);

// Chooses the item whose text equals `text` exactly; leaves the choice when none does.
void chooseEqual(QComboBox* box, const QString& text);

// Copies a chosen file into the open project's "files" folder (made when missing) unless it
// already lies there, replacing a file of the same name. Gives the bare file name, or an
// empty text after telling the user the copy failed.
QString takeIntoProjectFiles(const QString& chosenFile);

} // namespace texteditors
