// The property dialog of a file: its icon and name above a two-column list of items and contents.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QTreeWidget>
#include <vector>

#include "info/propertyrows.h"

class CInformationDlg : public QDialog {
    Q_OBJECT
public:
    CInformationDlg(const QString& fileName, const QIcon& icon, const std::vector<tagPROPERTYROW>& rows,
                    QWidget* parent = nullptr);

    QTreeWidget* GetList() const { return m_pList; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();

    QTreeWidget* m_pList = nullptr;
};
