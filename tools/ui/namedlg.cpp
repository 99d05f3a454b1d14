// The name dialogs.
#include "tools/ui/namedlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "resources/messages.h"
#include "tools/ui/questionbox.h"
#include "tools/namerules.h"
#include "tools/ui/makefolderdlg.h"
#include "tools/ui/renamedlg.h"

namespace {

constexpr int kMaxFileName = 255;  // bytes a Linux name may have; the edit counts characters
constexpr int kEditWidth = 280;

}  // namespace

// The derived dialogs differ only in what they pass here. Both texts are taken as UTF-8.
CNameDlg::CNameDlg(const char* title, const char* label, int refusedMessage, int maxLength, QWidget* parent)
    : QDialog(parent), m_pEdit(new QLineEdit(this)), m_nRefusedMessage(refusedMessage)
{
    setWindowTitle(QString::fromUtf8(title));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    caption->setBuddy(m_pEdit);
    m_pEdit->setMaxLength(maxLength);
    m_pEdit->setMinimumWidth(kEditWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetButtonTexts(buttons);
    // QDialog::accept is virtual, so OK lands in the override below and the name is checked before
    // the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(caption);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
}

// The text is selected so that the first key typed replaces it. The edit cuts a name longer than
// its maximum length.
void CNameDlg::SetName(const std::string& name)
{
    m_pEdit->setText(QString::fromStdString(name));
    m_pEdit->selectAll();
}

std::string CNameDlg::GetName() const
{
    return m_pEdit->text().toStdString();
}

// An empty name closes nothing and says nothing, as an unchanged one does; a name with a refused
// character keeps the dialog open.
void CNameDlg::accept()
{
    const std::string name = GetName();
    // Tested ahead of the name rules, so that an empty edit gives a beep and not the refusal
    // message.
    if (name.empty()) {
        QApplication::beep();
        return;
    }
    if (!IsAcceptableName(name)) {
        QMessageBox::warning(this, QApplication::applicationDisplayName(), QString::fromUtf8(GetMessageText(m_nRefusedMessage)));
        // The warning is modal, so this runs once it has been closed and the user can correct the
        // name at once.
        m_pEdit->setFocus();
        return;
    }
    // Reached only with a name that passed both tests, so after an accepted dialog GetName is
    // neither empty nor refused.
    QDialog::accept();
}

CRenameDlg::CRenameDlg(QWidget* parent)
    : CNameDlg(kTextRenameTitle, kTextRenameLabel, kMsgBadFileName, kMaxFileName, parent)
{
}

CMakeFolderDlg::CMakeFolderDlg(QWidget* parent)
    : CNameDlg(kTextMakeFolderTitle, kTextMakeFolderLabel, kMsgBadFolderName, kMaxFileName, parent)
{
}
