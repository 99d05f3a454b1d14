// The two network drive dialogs.
#include "app/ui/networkdrivedlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/messages.h"

namespace {

// accept is virtual, so OK reaches the override in CConnectShareDlg and its check. The box is
// returned for callers that change its buttons.
QDialogButtonBox* AddButtons(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

}  // namespace

CConnectShareDlg::CConnectShareDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTextConnectTitle));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pAddress = new QComboBox(this);
    m_pAddress->setEditable(true);
    // Wide enough to show the example address in the dialog's font.
    m_pAddress->setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromUtf8(kTextShareExample)));
    m_pUser = new QLineEdit(this);
    m_pDomain = new QLineEdit(this);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QString::fromUtf8(kTextShareAddress), m_pAddress);
    form->addRow(QString(), new QLabel(QString::fromUtf8(kTextShareExample), this));
    form->addRow(QString::fromUtf8(kTextShareUser), m_pUser);
    form->addRow(QString::fromUtf8(kTextShareDomain), m_pDomain);
    form->addRow(QString::fromUtf8(kTextSharePassword), m_pPassword);
    layout->addLayout(form);
    AddButtons(this, layout);
}

// Only the address is trimmed; spaces in the password may belong to it and are kept.
tagSHARELOGIN CConnectShareDlg::GetLogin() const
{
    return {m_pAddress->currentText().trimmed().toStdString(), m_pUser->text().toStdString(),
            m_pDomain->text().toStdString(), m_pPassword->text().toStdString()};
}

// Returning without the base call keeps the dialog open with everything typed still in place. The
// caller therefore gets Accepted only with an address that passed IsShareAddress.
void CConnectShareDlg::accept()
{
    if (!IsShareAddress(GetLogin().address)) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(kTextShareBadAddress));
        m_pAddress->setFocus();
        return;
    }
    QDialog::accept();
}

CDisconnectShareDlg::CDisconnectShareDlg(const std::vector<std::pair<std::string, std::string>>& volumes,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTextDisconnectTitle));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pVolume = new QComboBox(this);
    // The box shows the name and carries the root as item data, so two volumes with the same name
    // remain distinct.
    for (const auto& [root, name] : volumes)
        m_pVolume->addItem(QString::fromStdString(name), QString::fromStdString(root));
    form->addRow(QString::fromUtf8(kTextShareVolume), m_pVolume);
    layout->addLayout(form);
    // With no volume to choose, OK is disabled and the dialog can only be cancelled.
    AddButtons(this, layout)->button(QDialogButtonBox::Ok)->setEnabled(!volumes.empty());
}

// An empty box has no current data, which turns into an empty string; ChooseShareToDisconnect
// checks for that before it unmounts.
std::string CDisconnectShareDlg::GetRoot() const
{
    return m_pVolume->currentData().toString().toStdString();
}
