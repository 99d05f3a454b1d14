// The folder's properties: its path, its volume with the free space, and the files, folders and
// bytes below it. The volume is asked and the tree counted on a worker, so the dialog shows at
// once and fills in; closing it stops the count.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <string>

#include "platform/folderstats.h"

class QLabel;

class CFolderPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    CFolderPropertiesDlg(const std::string& folder, QWidget* parent);
    ~CFolderPropertiesDlg() override;

    QLabel* GetContentsLabel() const { return m_pContents; }
    QLabel* GetSizeLabel() const { return m_pSize; }
    QLabel* GetFreeLabel() const { return m_pFree; }

signals:
    void counted();

private:
    void ShowVolume(const tagVOLUMEINFO& volume);
    void ShowCounts(const tagFOLDERSTATS& stats);

    std::shared_ptr<std::atomic<bool>> m_pCancel = std::make_shared<std::atomic<bool>>(false);
    QLabel* m_pVolume;
    QLabel* m_pFree;
    QLabel* m_pContents;
    QLabel* m_pSize;
};
