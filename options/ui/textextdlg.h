// The dialog "テキスト表示": the extensions shown as text, each checked when active; new ones are
// typed into the list and checked before they are taken.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "options/textextensions.h"

class CTextExtDlg : public QDialog {
    Q_OBJECT
public:
    // entries: "1 TXT", "0 CSV", ...
    CTextExtDlg(const std::vector<std::string>& entries, QWidget* parent = nullptr);

    // The entries of the items in order, as OK leaves them.
    std::vector<std::string> GetEntries() const;

    QListWidget* GetList() const { return m_pList; }
    QPushButton* GetAddButton() const { return m_pAdd; }
    QPushButton* GetDeleteButton() const { return m_pDelete; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<tagTEXTEXTITEM> GetItems() const;
    void UpdateButtons();
    void OnAdd();
    void OnDelete();
    void OnEditClosed(QWidget* editor, int hint);
    void EditAgain(QListWidgetItem* item);
    void FitColumn();

    QListWidget* m_pList = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    QListWidgetItem* m_pEditing = nullptr;  // the added item while its text is typed
};
