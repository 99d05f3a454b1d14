// The dialog "ファイル種類": which kinds the multiple-kinds selection lists, or one custom
// extension instead, with the kind groups of its pattern menu.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "browse/kinddialogvalues.h"

class CFileExtDlg : public QDialog {
    Q_OBJECT
public:
    CFileExtDlg(const tagKINDDLGVALUES& values, const CKindTable& kinds, QWidget* parent = nullptr);

    const tagKINDDLGVALUES& GetValues() const { return m_values; }
    // A group command 32866 to 32873 of the pattern menu: its kinds selected, the others not.
    void ApplyGroup(int command);

    QListWidget* GetList() const { return m_pList; }
    QCheckBox* GetCustomBox() const { return m_pCustom; }
    QComboBox* GetExtensionBox() const { return m_pExtension; }

public slots:
    // Refused with a beep while "任意(&O)" is checked and the extension box is empty.
    void accept() override;

private:
    void UpdateEnabled();
    void SelectAll(bool selected);
    void ShowPatternMenu();
    std::vector<bool> GetSelection() const;

    tagKINDDLGVALUES m_values;
    QListWidget* m_pList = nullptr;
    QCheckBox* m_pCustom = nullptr;
    QComboBox* m_pExtension = nullptr;
    QPushButton* m_pSelectAll = nullptr;
    QPushButton* m_pDeselectAll = nullptr;
    QPushButton* m_pPattern = nullptr;
};
