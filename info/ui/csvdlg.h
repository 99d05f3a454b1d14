// The dialog "CSV形式でエクスポート": the title line, four-digit years, the sub-folder mode with the
// file name of the per-folder mode, and the columns to write in their order.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "info/csvchoice.h"
#include "info/csvexport.h"

struct tagCSVDLGVALUES {
    bool title = true;
    bool year4 = false;
    int sub = 0;  // 0 the folder, 1 with its sub-folders, 2 a file in every folder
    std::string name = kDefaultCsvName;
    std::vector<int> columns;  // in output order

    bool operator==(const tagCSVDLGVALUES&) const = default;
};

class CCsvDlg : public QDialog {
    Q_OBJECT
public:
    CCsvDlg(const tagCSVDLGVALUES& values, QWidget* parent = nullptr);

    // The values as OK left them: an empty name in mode 2 becomes "Zumira.csv".
    const tagCSVDLGVALUES& GetValues() const { return m_values; }

    QCheckBox* GetTitleBox() const { return m_pTitle; }
    QCheckBox* GetYearBox() const { return m_pYear4; }
    QComboBox* GetSubBox() const { return m_pSub; }
    QLineEdit* GetNameEdit() const { return m_pName; }
    QListWidget* GetAvailableList() const { return m_pAvailable; }
    QListWidget* GetChosenList() const { return m_pChosen; }
    QPushButton* GetButton(int index) const { return m_buttons[index]; }  // ">", ">>", "<", "<<"

public slots:
    void accept() override;

private:
    void ShowChoice();
    void Move(void (CCsvChoice::*move)());

    tagCSVDLGVALUES m_values;
    CCsvChoice m_choice;
    QCheckBox* m_pTitle = nullptr;
    QCheckBox* m_pYear4 = nullptr;
    QComboBox* m_pSub = nullptr;
    QLineEdit* m_pName = nullptr;
    QListWidget* m_pAvailable = nullptr;
    QListWidget* m_pChosen = nullptr;
    QPushButton* m_buttons[4] = {};
    bool m_bShowing = false;
};
