#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
class QDialog;
class QDrag;
class QMimeData;

// Every message box, question, file or folder dialog and modal form goes through
// here. Tests switch on the answer queue: nothing is shown and each call takes the
// next queued answer (or its default when the queue is empty) and is recorded.
namespace platform::ui {

enum class Answer { Ok, Cancel, Yes, No, YesToAll, NoToAll };

void message(const QString& text, const QString& caption = QString());
void warning(const QString& text, const QString& caption = QString());
Answer question(const QString& text, const QString& caption = QString(), bool withCancel = false);
bool confirm(const QString& text, const QString& caption = QString()); // yes/no
// Yes, No, Yes to all, No to all; closing the box answers No.
Answer questionToAll(const QString& text, const QString& caption = QString());

// Empty text when the user cancels.
QString openFile(const QString& caption, const QString& dir, const QString& filter);
QString saveFile(const QString& caption, const QString& dir, const QString& filter);
QString selectFolder(const QString& caption, const QString& dir);
// Free-text input; false when cancelled.
bool inputText(const QString& caption, const QString& label, QString& value);

// Shows a dialog modally and returns its result code. Under test the queued
// answer is a function that drives the dialog and returns the code.
int execModal(QDialog* dialog);
// Runs a drag to its drop (a modal loop of its own). Under test the queued drag
// driver stands for the user and does the drop with the drag's data.
void execDrag(QDrag* drag);

// ---- test side ----
struct Record {
    QString kind;    // "message", "warning", "question", "confirm", "openFile", ...
    QString text;
    QString caption;
};
void setTestMode(bool on);
bool testMode();
void queueAnswer(Answer a);
// A file or folder answer ("" = cancel), or the text typed into an input box (which
// is accepted even when empty; queue Answer::Cancel to cancel an input box).
void queueText(const QString& text);
void queueModal(std::function<int(QDialog*)> driver);
void queueDrag(std::function<void(const QMimeData*)> driver);
void clearQueue();
int pendingAnswers();
const QList<Record>& records();
void clearRecords();

} // namespace platform::ui
