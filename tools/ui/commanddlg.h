// "アプリケーションの追加" / "アプリケーションの編集": one user command, its extension (fixed when
// editing), its program and its long-names flag. OK runs the entry checks.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "app/viewersettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CCommandDlg : public QDialog {
    Q_OBJECT
public:
    // commands: the table as it stands (for the check of a repeated extension); kinds: the
    // extensions the box offers, upper case without the dot.
    CCommandDlg(bool adding, const std::vector<tagUSERCOMMAND>& commands, const std::vector<std::string>& kinds,
                QWidget* parent);

    void SetValues(const tagUSERCOMMAND& command);
    // The values after OK; the extension in lower case.
    tagUSERCOMMAND GetValues() const;

    QComboBox* GetExtensionBox() const { return m_pExtension; }
    QLineEdit* GetProgramEdit() const { return m_pProgram; }

    void accept() override;

private:
    void Browse();

    bool m_bAdding;
    const std::vector<tagUSERCOMMAND>& m_commands;
    QComboBox* m_pExtension;
    QLineEdit* m_pProgram;
    QCheckBox* m_pLongNames;
};
