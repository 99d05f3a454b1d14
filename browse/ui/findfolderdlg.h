// The folder search: a modeless dialog that lists the folders at and below a starting folder
// holding files of one extension, searched on a worker, and goes to the chosen one.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/searchrun.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class CFindFolderDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindFolderDlg(QWidget* parent = nullptr);

    void SetRoots(const std::vector<std::string>& roots);
    void SetShowHidden(bool show) { m_bShowHidden = show; }
    // The extension box's entries: the kinds' extensions, then the custom ones not among them,
    // upper-cased; its text becomes extension (the current text when empty), the look-in box folder.
    void Fill(const std::string& folder, const std::string& extension, const std::vector<std::string>& kindExtensions,
              const std::vector<std::string>& customExtensions);

    void StartSearch();
    void StopSearch();
    bool IsSearching() const { return m_run.IsRunning(); }
    QListWidget* GetResultList() const { return m_pResults; }

    void reject() override;

signals:
    // A search starts with an extension that the custom list may remember.
    void extensionSearched(std::string extension);
    // "ﾌｫﾙﾀﾞ(&F)" or a double click: go to folder with the kind of extension (lower case).
    void goToFolder(std::string folder, std::string extension);
    void searchFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Browse();
    void OnFound(uint64_t run, const std::string& folder);
    void OnLookingIn(uint64_t run, const std::string& folder);
    void OnRunEnded(uint64_t run);
    void Finish();
    void GoToSelected();

    QComboBox* m_pLookIn = nullptr;
    QComboBox* m_pExtension = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QListWidget* m_pResults = nullptr;
    QPushButton* m_pStart = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pStop = nullptr;
    QPushButton* m_pFolder = nullptr;
    bool m_bShowHidden = false;
    std::string m_strExtension;  // of the last search, lower case
    CSearchRun m_run;  // answers of an older run are dropped
};
