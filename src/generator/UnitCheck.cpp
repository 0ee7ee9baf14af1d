/*
 * Lists duplicate element ids in a read-only memo and records whether generation goes on. The
 * caller passes the list to setDuplicates, shows the dialog modally and then reads answer, which
 * the two buttons set. One dialog object serves repeated runs, so the caller resets answer before
 * each showing.
 */
#include "generator/UnitCheck.h"
#include "utilities/UnitLanguage.h"
#include <QPlainTextEdit>
#include <QCloseEvent>
#include <QPushButton>
#include <QResizeEvent>

TFormCheck* FormCheck = nullptr;

TFormCheck::TFormCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCheck"));
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    ButtonOk = new QPushButton(this);
    ButtonCancel = new QPushButton(this);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    setLanguageTexts();
    resize(465, 345);
}

void TFormCheck::setLanguageTexts()
{
    setWindowTitle(getLangText(QStringLiteral("校验结果"), 10266));
    ButtonOk->setText(getLangText(QStringLiteral("继续"), 10267));
    ButtonCancel->setText(getLangText(QStringLiteral("中断"), 10268));
}

void TFormCheck::setDuplicates(const QStringList& duplicates)
{
    m_duplicates = duplicates;
    FormShow();
}

// Runs from setDuplicates and again on showing, so it rebuilds the memo from scratch. Two ids give
// three lines, the heading first.
void TFormCheck::FormShow()
{
    Memo->clear();
    if (m_duplicates.isEmpty())
        return;
    Memo->setPlainText((QStringList(getLangText(QStringLiteral("页面Id有重复："), 10265)) + m_duplicates).join(QLatin1Char('\n')));
}

void TFormCheck::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormCheck::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    // At the initial 465 x 345 the memo is 306 high and the buttons start at 312, which leaves 8
    // pixels below them.
    Memo->setGeometry(0, 0, w, h - 77 + 38);
    const int top = Memo->height() + 6;
    ButtonCancel->setGeometry(w - 21 - 75, top, 75, 25);
    ButtonOk->setGeometry(ButtonCancel->x() - 5 - 75, top, 75, 25);
}

void TFormCheck::ButtonOkClick()
{
    answer = QStringLiteral("continue");
    accept();
}

void TFormCheck::ButtonCancelClick()
{
    answer = QStringLiteral("break");
    // Calls the base class directly, since this class's reject() would lead back here without end.
    QDialog::reject();
}

void TFormCheck::reject()
{
    // Esc answers "中断"; closing by the close box leaves the answer as it was.
    if (m_closing)
        QDialog::reject();
    else
        ButtonCancelClick();
}

void TFormCheck::closeEvent(QCloseEvent* event)
{
    // QDialog turns the close box into reject(), which Esc also reaches.
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}
