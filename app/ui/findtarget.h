// The commands of finding and of the folder lists: the two find dialogs (F4, F3), the favorites
// with their organize dialog, the folder history, and the entries these lists put into their
// menus when the menus open.
#pragma once

#include <QObject>
#include <QPointer>

#include "app/commandtarget.h"
#include "browse/ui/findfiledlg.h"
#include "browse/ui/findfolderdlg.h"

class CMainFrame;
class CViewerApp;
class QMenu;

class CFindTarget : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    // Makes the dialogs (hidden) and adds itself to the frame's route and menus.
    CFindTarget(CViewerApp& app, CMainFrame& frame);
    ~CFindTarget() override;

    CFindFolderDlg* GetFindFolderDlg() const { return m_pFolderDlg; }
    CFindFileDlg* GetFindFileDlg() const { return m_pFileDlg; }
    // The dialogs' places for the settings, when they were shown.
    void RecordPositions();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillMenu(QMenu* menu);
    void ShowFindFolder();
    void ShowFindFile();
    void PlaceDialog(QWidget* dialog, bool fileDialog);
    void AddFavorite();
    void OrganizeFavorites();
    // Goes to entry index of the favorites or the history; a folder that is gone is removed.
    void ChooseEntry(bool favorite, int index);
    void OnFolderChanged(const std::string& folder);
    void OnGoToFoundFolder(const std::string& folder, const std::string& extension);
    void OnShowDrawing(const std::string& path, const tagTEXTMATCH& match);
    // Zooms the one cell to the found text once the drawing is shown.
    void OnPageLoaded();

    CViewerApp& m_app;
    QPointer<CMainFrame> m_pFrame;
    QPointer<CFindFolderDlg> m_pFolderDlg;
    QPointer<CFindFileDlg> m_pFileDlg;
    std::string m_strZoomPath;  // the found drawing being shown; empty when none
    std::string m_strZoomText;  // the text it is zoomed to
};
