// The dialogs of the network drive commands: a share address with its login to connect, or one
// of the mounted network volumes to disconnect. They only collect values; the main frame runs
// gio with them.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

#include "platform/networkmount.h"

class CConnectShareDlg : public QDialog {
    Q_OBJECT
public:
    explicit CConnectShareDlg(QWidget* parent = nullptr);

    // The login as typed; the address trimmed.
    tagSHARELOGIN GetLogin() const;

protected:
    void accept() override;

private:
    QComboBox* m_pAddress = nullptr;
    QLineEdit* m_pUser = nullptr;
    QLineEdit* m_pDomain = nullptr;
    QLineEdit* m_pPassword = nullptr;
};

class CDisconnectShareDlg : public QDialog {
    Q_OBJECT
public:
    // volumes: (root, name) of the mounted network volumes.
    CDisconnectShareDlg(const std::vector<std::pair<std::string, std::string>>& volumes, QWidget* parent = nullptr);

    // The root of the chosen volume; empty when there is none.
    std::string GetRoot() const;

private:
    QComboBox* m_pVolume = nullptr;
};
