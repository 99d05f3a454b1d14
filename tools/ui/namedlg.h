// A dialog that asks for one name (a file's new name, a new folder's name) and refuses OK while
// the name breaks the name rules, with its message.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

class CNameDlg : public QDialog {
    Q_OBJECT
public:
    // refusedMessage: the number of the message shown when OK is refused.
    CNameDlg(const char* title, const char* label, int refusedMessage, int maxLength, QWidget* parent);

    void SetName(const std::string& name);
    std::string GetName() const;
    QLineEdit* GetEdit() const { return m_pEdit; }

    void accept() override;

private:
    QLineEdit* m_pEdit;
    int m_nRefusedMessage;
};
