// The user command entry dialog.
#include "tools/ui/commanddlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "resources/messages.h"
#include "tools/ui/questionbox.h"
#include "tools/filefilter.h"
#include "tools/usercommands.h"

namespace {

constexpr int kProgramWidth = 300;

}  // namespace

// Keeps a reference to the caller's table, not a copy, so the table must outlive the dialog. With
// adding false, the extension box is disabled and the caller fills the fields through SetValues.
CCommandDlg::CCommandDlg(bool adding, const std::vector<tagUSERCOMMAND>& commands,
                         const std::vector<std::string>& kinds, QWidget* parent)
    : QDialog(parent), m_bAdding(adding), m_commands(commands), m_pExtension(new QComboBox(this)),
      m_pProgram(new QLineEdit(this)), m_pLongNames(new QCheckBox(QString::fromUtf8(kTextCommandLongNames), this))
{
    setWindowTitle(QString::fromUtf8(adding ? kTextCommandAddTitle : kTextCommandEditTitle));
    // Editable, so an extension that isn't among the kinds can be typed.
    m_pExtension->setEditable(true);
    for (const std::string& kind : kinds)
        m_pExtension->addItem(QString::fromStdString(kind));
    // A combo box selects its first item by itself. Clearing that leaves the extension empty until
    // the user picks one, and OK then reports it as missing.
    m_pExtension->setCurrentIndex(-1);
    m_pExtension->setEnabled(adding);
    m_pProgram->setMinimumWidth(kProgramWidth);
    // The flag starts on for a new command; SetValues replaces it when editing.
    m_pLongNames->setChecked(true);
    auto* browse = new QPushButton(QString::fromUtf8(kTextCommandBrowse), this);
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QPushButton::clicked, this, &CCommandDlg::Browse);
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(m_pProgram, 1);
    programRow->addWidget(browse);
    auto* form = new QFormLayout(this);
    auto* extensionLabel = new QLabel(QString::fromUtf8(kTextCommandExtension), this);
    extensionLabel->setBuddy(m_pExtension);
    auto* programLabel = new QLabel(QString::fromUtf8(kTextCommandProgram), this);
    programLabel->setBuddy(m_pProgram);
    form->addRow(extensionLabel, m_pExtension);
    form->addRow(programLabel, programRow);
    form->addRow(m_pLongNames);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetButtonTexts(buttons);
    // accept is virtual, so OK runs CCommandDlg::accept with its checks and not the plain QDialog
    // one.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Shows the extension in upper case like the offered kinds; GetValues turns it back to lower case.
void CCommandDlg::SetValues(const tagUSERCOMMAND& command)
{
    m_pExtension->setEditText(QString::fromStdString(command.extension).toUpper());
    m_pProgram->setText(QString::fromStdString(command.program));
    m_pLongNames->setChecked(command.longNames != 0);
}

tagUSERCOMMAND CCommandDlg::GetValues() const
{
    tagUSERCOMMAND command;
    // Trims and lowers before looking at the prefix, so " *.JWW " becomes "*.jww" and then "jww".
    // Only one prefix is taken off.
    QString extension = m_pExtension->currentText().trimmed().toLower();
    // "*.JWW" and ".jww" mean the extension itself.
    if (extension.startsWith(QStringLiteral("*.")))
        extension.remove(0, 2);
    else if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    command.extension = extension.toStdString();
    command.program = m_pProgram->text().trimmed().toStdString();
    command.longNames = m_pLongNames->isChecked() ? 1 : 0;
    return command;
}

// Closes the dialog only when the entry passes. Otherwise it warns, stays open with the input kept
// and puts the focus on the field to correct.
void CCommandDlg::accept()
{
    const tagUSERCOMMAND command = GetValues();
    int message = 0;
    // Each case that goes on to the warning sets both message and focus. A new ECommandCheck value
    // needs its own case, as focus would still be null below.
    QWidget* focus = nullptr;
    switch (CheckCommandEntry(m_commands, m_bAdding, command.extension, command.program)) {
    case ECommandCheck::Ok:
        QDialog::accept();
        return;
    case ECommandCheck::NoExtension:
        message = kMsgNoExtension;
        focus = m_pExtension;
        break;
    case ECommandCheck::ExtensionExists:
        message = kMsgExtensionDefined;
        focus = m_pExtension;
        break;
    case ECommandCheck::NoProgram:
        message = kMsgNoProgram;
        focus = m_pProgram;
        break;
    }
    // The warning is modal, so the focus is set after it has closed.
    QMessageBox::warning(this, QApplication::applicationDisplayName(), QString::fromUtf8(GetMessageText(message)));
    focus->setFocus();
}

// Lets the user pick the program from the file system; a cancel leaves the typed path as it was.
void CCommandDlg::Browse()
{
    QStringList filters;
    for (const std::string& entry : ConvertFilterString(GetMessageText(kMsgProgramFilter)))
        filters << QString::fromStdString(entry);
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetFileDialogTexts(dialog, false);
    dialog.setNameFilters(filters);
    // Linux programs have no extension: the dialog starts on every file.
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.back());
    // Starts from the program already entered, so a small change of path doesn't begin elsewhere.
    if (!m_pProgram->text().isEmpty())
        dialog.selectFile(m_pProgram->text());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_pProgram->setText(dialog.selectedFiles().front());
}
