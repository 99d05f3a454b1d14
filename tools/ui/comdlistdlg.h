// "アプリケーションの設定": the table of user commands, one row per extension with its program's
// file name; rows are added, edited and deleted through the entry dialog. The dialog works on
// its own copy of the table, which the caller stores when it closes.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "app/viewersettings.h"

class QPushButton;
class QTreeWidget;

class CComdlistDlg : public QDialog {
    Q_OBJECT
public:
    // kinds: the extensions the entry dialog offers, upper case without the dot.
    CComdlistDlg(std::vector<tagUSERCOMMAND> commands, std::vector<std::string> kinds, QWidget* parent);

    const std::vector<tagUSERCOMMAND>& GetCommands() const { return m_vecCommands; }
    QTreeWidget* GetList() const { return m_pList; }

    // The buttons' work, for the tests as for the clicks; the entry dialogs are modal.
    void Add();
    void Edit();
    void Delete();

private:
    // The rows again, the row of index selected and shown.
    void ShowList(int index);
    int GetSelectedIndex() const;

    std::vector<tagUSERCOMMAND> m_vecCommands;
    std::vector<std::string> m_vecKinds;
    QTreeWidget* m_pList;
    QPushButton* m_pDelete;
    QPushButton* m_pEdit;
};
