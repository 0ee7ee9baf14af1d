/*
 * Shows the program's dialogs through Qt, or in test mode answers them from a script. A test fills
 * one first-in, first-out queue with answers, texts and driver functions; a dialog call then adds
 * a record and takes the front entry if its type fits, so entries must be queued in the order the
 * dialogs come up. Mode, queue and records share one static state that lasts as long as the
 * process. Switching the mode clears neither list, so a test that wants a fresh start has to empty
 * both.
 */
#include "platform/ui.h"
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <deque>
#include <variant>

namespace platform::ui {

namespace {
using Queued = std::variant<Answer, QString, std::function<int(QDialog*)>, std::function<void(const QMimeData*)>>;
struct State {
    bool test = false;
    std::deque<Queued> queue;
    QList<Record> records;
};
State& state()
{
    static State s;
    return s;
}

void record(const QString& kind, const QString& text, const QString& caption)
{
    state().records.append({kind, text, caption});
}

// Takes the front entry only when it holds a T; otherwise `out` keeps the caller's default and the
// entry stays. With a single text queued, confirm() answers No and pendingAnswers() still gives 1,
// a sign that script and dialogs are out of step.
template <class T>
bool takeQueued(T& out)
{
    auto& q = state().queue;
    if (q.empty())
        return false;
    if (auto* v = std::get_if<T>(&q.front())) {
        out = *v;
        q.pop_front();
        return true;
    }
    return false;
}

QWidget* parentWindow() { return QApplication::activeWindow(); }
QString titleOr(const QString& caption) { return caption.isEmpty() ? QApplication::applicationDisplayName() : caption; }
} // namespace

void setTestMode(bool on) { state().test = on; }
bool testMode() { return state().test; }
void queueAnswer(Answer a) { state().queue.emplace_back(a); }
void queueText(const QString& text) { state().queue.emplace_back(text); }
void queueModal(std::function<int(QDialog*)> driver) { state().queue.emplace_back(std::move(driver)); }
void queueDrag(std::function<void(const QMimeData*)> driver) { state().queue.emplace_back(std::move(driver)); }
void clearQueue() { state().queue.clear(); }
int pendingAnswers() { return static_cast<int>(state().queue.size()); }
const QList<Record>& records() { return state().records; }
void clearRecords() { state().records.clear(); }

// A message uses up a queued Answer though it returns none. With Ok and Yes queued, a message
// followed by confirm() takes Ok for the message and Yes for the question; with Yes alone, the
// message takes it and confirm() falls back to No.
void message(const QString& text, const QString& caption)
{
    if (state().test) {
        record(QStringLiteral("message"), text, caption);
        Answer ignored;
        takeQueued(ignored);
        return;
    }
    QMessageBox::information(parentWindow(), titleOr(caption), text);
}

void warning(const QString& text, const QString& caption)
{
    if (state().test) {
        record(QStringLiteral("warning"), text, caption);
        Answer ignored;
        takeQueued(ignored);
        return;
    }
    QMessageBox::warning(parentWindow(), titleOr(caption), text);
}

Answer question(const QString& text, const QString& caption, bool withCancel)
{
    if (state().test) {
        record(QStringLiteral("question"), text, caption);
        // With no Answer at the front the declining choice is returned: Cancel where it is
        // offered, No otherwise.
        Answer a = withCancel ? Answer::Cancel : Answer::No;
        takeQueued(a);
        return a;
    }
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto r = QMessageBox::question(parentWindow(), titleOr(caption), text, buttons);
    if (r == QMessageBox::Yes)
        return Answer::Yes;
    if (r == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

bool confirm(const QString& text, const QString& caption)
{
    if (state().test) {
        record(QStringLiteral("confirm"), text, caption);
        Answer a = Answer::No;
        takeQueued(a);
        // A queued Ok counts as agreement too; the other answers, YesToAll among them, give false.
        return a == Answer::Yes || a == Answer::Ok;
    }
    return QMessageBox::question(parentWindow(), titleOr(caption), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

Answer questionToAll(const QString& text, const QString& caption)
{
    if (state().test) {
        record(QStringLiteral("questionToAll"), text, caption);
        Answer a = Answer::No;
        takeQueued(a);
        return a;
    }
    const auto r = QMessageBox::question(parentWindow(), titleOr(caption), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll,
                                         QMessageBox::No);
    switch (r) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::YesToAll:
        return Answer::YesToAll;
    case QMessageBox::NoToAll:
        return Answer::NoToAll;
    default:
        return Answer::No;
    }
}

// Also returns an empty text, the sign of a cancelled dialog, when the front entry is not a text.
static QString testText(const QString& kind, const QString& caption)
{
    record(kind, QString(), caption);
    QString t;
    takeQueued(t);
    return t;
}

QString openFile(const QString& caption, const QString& dir, const QString& filter)
{
    if (state().test)
        return testText(QStringLiteral("openFile"), caption);
    return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
}

// The dialog does not ask before an existing file is picked, so any question about overwriting is
// left to the caller.
QString saveFile(const QString& caption, const QString& dir, const QString& filter)
{
    if (state().test)
        return testText(QStringLiteral("saveFile"), caption);
    return QFileDialog::getSaveFileName(parentWindow(), caption, dir, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString selectFolder(const QString& caption, const QString& dir)
{
    if (state().test)
        return testText(QStringLiteral("selectFolder"), caption);
    return QFileDialog::getExistingDirectory(parentWindow(), caption, dir, QFileDialog::ShowDirsOnly);
}

// Under test the type of the front entry decides: a text replaces `value`, while an Answer only
// accepts or cancels and leaves `value` as it was.
bool inputText(const QString& caption, const QString& label, QString& value)
{
    if (state().test) {
        record(QStringLiteral("input"), label, caption);
        auto& q = state().queue;
        if (!q.empty() && std::holds_alternative<QString>(q.front())) {
            value = std::get<QString>(q.front());
            q.pop_front();
            return true;
        }
        // Ok or Yes accepts the value as it stands; Cancel, No or nothing queued cancels.
        Answer a = Answer::Cancel;
        takeQueued(a);
        return a == Answer::Ok || a == Answer::Yes;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), caption, label, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

int execModal(QDialog* dialog)
{
    if (state().test) {
        record(QStringLiteral("modal"), dialog ? dialog->metaObject()->className() : QString(), dialog ? dialog->windowTitle() : QString());
        std::function<int(QDialog*)> driver;
        // The driver is off the queue before it runs, so dialogs it opens in turn find their own
        // entries at the front.
        if (takeQueued(driver))
            return driver(dialog);
        return QDialog::Rejected;
    }
    return dialog->exec();
}

void execDrag(QDrag* drag)
{
    if (state().test) {
        record(QStringLiteral("drag"), QString(), QString());
        std::function<void(const QMimeData*)> driver;
        if (takeQueued(driver))
            driver(drag->mimeData());
        // The drag never reaches exec() here, so its deletion is scheduled by hand, after the
        // driver has used the data the drag owns.
        drag->deleteLater();
        return;
    }
    drag->exec(Qt::CopyAction);
}

} // namespace platform::ui
