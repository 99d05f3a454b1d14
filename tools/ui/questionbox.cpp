// Questions with Japanese buttons.
#include "tools/ui/questionbox.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "resources/messages.h"

bool AskYesNo(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon, bool defaultYes)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8(kTextYes));
    box.button(QMessageBox::No)->setText(QString::fromUtf8(kTextNo));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void SetButtonTexts(QDialogButtonBox* buttons)
{
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
        cancel->setText(QString::fromUtf8(kTextCounterCancel));
}
