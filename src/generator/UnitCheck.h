#pragma once
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// Check results before generating: the duplicate element ids of the pages to generate,
// with "继续" (answer "continue") and "中断" (answer "break"). Created once at start-up,
// reached through FormCheck; every generator shows it modally through platform::ui.
class TFormCheck : public QDialog {
    Q_OBJECT
public:
    explicit TFormCheck(QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QString answer = QStringLiteral("continue");

    void setLanguageTexts();
    // The opening generator's list; shown when the dialog is.
    void setDuplicates(const QStringList& duplicates);
    void FormShow();
    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList m_duplicates;
    bool m_closing = false;
};

extern TFormCheck* FormCheck;
