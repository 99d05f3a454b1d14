// Questions with Japanese buttons.
#include "tools/ui/questionbox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "resources/messages.h"

// Puts the program's own Japanese captions on Qt's standard message box, button box and file
// dialog. The question runs modally and returns its answer, while the other two helpers only
// relabel a dialog that the caller has built and goes on to show.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon, bool defaultYes)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8(kTextYes));
    box.button(QMessageBox::No)->setText(QString::fromUtf8(kTextNo));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Closing the box or pressing Escape counts as No, the only button with that role.
    return box.exec() == QMessageBox::Yes;
}

void SetButtonTexts(QDialogButtonBox* buttons)
{
    // button() returns null for a box made without Cancel, which is then left as it is. An OK
    // button keeps its own text.
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
        cancel->setText(QString::fromUtf8(kTextCounterCancel));
}

void SetFileDialogTexts(QFileDialog& dialog, bool save)
{
    dialog.setLabelText(QFileDialog::LookIn, QString::fromUtf8(kTextFileDialogLookIn));
    dialog.setLabelText(QFileDialog::FileName, QString::fromUtf8(kTextFileDialogName));
    dialog.setLabelText(QFileDialog::FileType, QString::fromUtf8(kTextFileDialogType));
    // Only the accept button depends on the direction; the other labels serve opening and saving
    // alike.
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(save ? kTextFileDialogSave : kTextFileDialogOpen));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8(kTextCounterCancel));
}
