// The drawing search: a modeless dialog that finds drawings below a folder by part of their name
// and by a text they hold (their memos, and with the choice their own texts), or narrows the last
// result. The search runs on the workers; results appear as they are found and stop ends it at once.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/filesearch.h"
#include "browse/searchrun.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CFindFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindFileDlg(QWidget* parent = nullptr);

    // The look-in box's drop-down: the roots of the folder tree.
    void SetRoots(const std::vector<std::string>& roots);
    // The drop-downs of the name and text boxes, newest first.
    void SetHistories(const std::vector<std::string>& names, const std::vector<std::string>& texts);
    // What every search takes from the settings: "View_Hide" and the active text extensions.
    void SetSearchSettings(bool showHidden, std::vector<std::string> textExtensions);
    // The text index file; empty: every search reads the files.
    void SetIndexPath(std::string path) { m_strIndexPath = std::move(path); }
    // A new search of folder, with the extension box at extension (ignoring case) or "JWW".
    void Fill(const std::string& folder, const std::string& extension);

    void StartSearch();
    void StopSearch();
    bool IsSearching() const { return m_run.IsRunning(); }
    const std::vector<tagFINDRESULT>& GetResults() const { return m_vecResults; }
    int GetSelectedResult() const { return m_nSelected; }
    QTreeWidget* GetResultList() const { return m_pResults; }
    QTreeWidget* GetInfoList() const { return m_pInfo; }

    void reject() override;

signals:
    void historiesChanged(std::vector<std::string> names, std::vector<std::string> texts);
    // "図面表示": show this result in one cell; match is its first matching text (empty text
    // without one).
    void showDrawing(std::string path, tagTEXTMATCH match);
    // A search ended (finished or stopped) and its results are listed.
    void searchFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void UpdateModeControls();
    void Browse();
    bool ReadQuery(tagFINDQUERY& query);
    void OnFound(uint64_t run, tagFINDRESULT result);
    void OnLookingIn(uint64_t run, const std::string& folder);
    void OnRunEnded(uint64_t run);
    void Finish();
    void AddResultRow(int index);
    void OnResultChanged();
    void OpenResult();
    void ShowResult();
    void ShowResultMenu(const QPoint& at);
    void SetStatus(const QString& text);

    QRadioButton* m_pNew = nullptr;
    QRadioButton* m_pNarrow = nullptr;
    QComboBox* m_pLookIn = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QCheckBox* m_pSubFolders = nullptr;
    QComboBox* m_pName = nullptr;
    QComboBox* m_pExtension = nullptr;
    QComboBox* m_pText = nullptr;
    QCheckBox* m_pDrawingTexts = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pStart = nullptr;
    QPushButton* m_pStop = nullptr;
    QTreeWidget* m_pResults = nullptr;
    QTreeWidget* m_pInfo = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pShow = nullptr;

    std::vector<std::string> m_vecNames;
    std::vector<std::string> m_vecTexts;
    bool m_bShowHidden = false;
    std::vector<std::string> m_vecTextExtensions;
    std::string m_strIndexPath;
    std::vector<tagFINDRESULT> m_vecResults;
    int m_nSelected = -1;
    CSearchRun m_run;  // answers of an older run are dropped
};
