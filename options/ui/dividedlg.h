// The dialog "分割数の設定": columns and rows of the custom division, 1 to 8 each, and not one of
// the standard divisions.
#pragma once

#include <QDialog>
#include <QSpinBox>

class CDivideDlg : public QDialog {
    Q_OBJECT
public:
    CDivideDlg(int columns, int rows, QWidget* parent = nullptr);

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    QSpinBox* GetColumnsBox() const { return m_pColumns; }
    QSpinBox* GetRowsBox() const { return m_pRows; }

public slots:
    // Closes only when the two values pass the check; otherwise says why and stays.
    void accept() override;

private:
    QSpinBox* m_pColumns = nullptr;
    QSpinBox* m_pRows = nullptr;
    int m_nColumns = 0;
    int m_nRows = 0;
};
