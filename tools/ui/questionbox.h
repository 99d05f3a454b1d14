// The yes-or-no questions of the file operations, with Japanese button texts (Qt ships its own
// only in English), and the same texts for a dialog's OK and Cancel buttons.
#pragma once

#include <QMessageBox>

class QDialogButtonBox;
class QFileDialog;

// True when the user answered Yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon, bool defaultYes);
// "キャンセル" on the Cancel button of the box (OK reads the same in both languages).
void SetButtonTexts(QDialogButtonBox* buttons);
// The labels and buttons of Qt's own file dialog in Japanese; save: the accept button saves.
void SetFileDialogTexts(QFileDialog& dialog, bool save);
