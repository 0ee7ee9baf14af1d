/*
 * Shows the rich-text editor's block as plain HTML source and hands the edited source back.
 * richText has to be set before showModal: FormShow pulls the HTML through unwrapBody into the
 * memo, and OK pushes the memo's lines back through showContent. Cancel rejects the dialog without
 * touching the rich-text editor.
 */
#include "properties/UnitPropertyMutitextHtml.h"
#include "properties/UnitPropertyMutitext.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

TFormPropertyMutitextHtml* FormPropertyMutitextHtml = nullptr;

TFormPropertyMutitextHtml::TFormPropertyMutitextHtml(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyMutitextHtml"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    CheckBoxWordWrap = new QCheckBox(this);
    CheckBoxWordWrap->setObjectName(QStringLiteral("CheckBoxWordWrap"));
    CheckBoxWordWrap->setChecked(true);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonOk->resize(75, 25);
    ButtonCancel->resize(75, 25);
    connect(CheckBoxWordWrap, &QCheckBox::toggled, this, &TFormPropertyMutitextHtml::applyWordWrap);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyMutitextHtml::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(794, 510);
    setUiTexts();
    // The box was checked before its signal was connected, so the initial wrap mode has to be
    // applied by hand.
    applyWordWrap();
}

void TFormPropertyMutitextHtml::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("源码"), 10206));
    CheckBoxWordWrap->setText(getLangText(QStringLiteral("自动折行"), 10249));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormPropertyMutitextHtml::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At 794 x 510 the memo is 437 high and the buttons sit at y 444, OK at x 610 and Cancel at
    // 688. The floor of 10 keeps the height positive in a very low window.
    Memo->setGeometry(0, 0, width(), std::max(10, height() - 73));
    const int y = Memo->height() + 7;
    ButtonOk->move(width() - 184, y);
    ButtonCancel->move(width() - 106, y);
    CheckBoxWordWrap->setGeometry(8, y - 2, 120, 21);
}

void TFormPropertyMutitextHtml::applyWordWrap()
{
    const bool wrap = CheckBoxWordWrap->isChecked();
    Memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int TFormPropertyMutitextHtml::showModal()
{
    FormShow();
    return texteditors::showCentred(this);
}

void TFormPropertyMutitextHtml::FormShow()
{
    // Cleared first, so text from an earlier showing does not stay when there is no editor or its
    // block cannot be read.
    Memo->clear();
    if (!richText)
        return;
    if (const std::optional<QString> html = richText->unwrapBody())
        Memo->setPlainText(*html);
}

void TFormPropertyMutitextHtml::ButtonOkClick()
{
    if (richText) {
        // One text block is one source line, wrapped or not, so word wrap adds no line breaks to
        // the result.
        QStringList lines;
        for (QTextBlock b = Memo->document()->firstBlock(); b.isValid(); b = b.next())
            lines << b.text();
        richText->showContent(lines.join(QStringLiteral("\r\n")));
    }
    accept();
}
