// The application object: starts and ends the program in its fixed order, holds the state the
// windows share (settings, kind table, drawing list and selection, the page and its cells), and
// answers the application's commands: divisions, pages, sort, refresh, no display, select all.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/commandtarget.h"
#include "app/kindtable.h"
#include "app/lookcolours.h"
#include "app/viewersettings.h"
#include "app/ui/navigationtarget.h"
#include "app/ui/plugintarget.h"
#include "browse/drawinglist.h"
#include "browse/drawingselection.h"
#include "browse/folderlists.h"
#include "browse/ui/counterdlg.h"
#include "browse/ui/filelistview.h"
#include "browse/ui/folderframe.h"
#include "browse/ui/folderview.h"
#include "display/pagegrid.h"
#include "display/pageloader.h"
#include "display/externaldecoders.h"
#include "display/pagestate.h"
#include "display/ui/drawview.h"
#include "display/ui/iconcache.h"
#include "display/ui/qtcellpainter.h"
#include "display/ui/qtpicturesource.h"

class CDialogCommands;
class CFindTarget;
class CFileOpsTarget;
class CIniSettingsStore;
class CHelpCommands;
class CPrintTarget;
class CMainFrame;
class CTempFolder;
class QEvent;
class QTranslator;

constexpr int kMaxCells = 64;

struct tagAPPSTART {
    std::string strSettingsPath;   // the user's settings file
    std::string strCommandLine;    // the path given on the command line; empty without one
    std::string strTempRoot;       // where the private temporary folder goes
    bool bShiftHeld = false;       // at start: forget the saved bar layout
    bool bShiftCtrlHeld = false;   // at start: the window at the top left, 1092 × 728
    bool bShow = true;             // false: the main window stays hidden (benchmarks)
    bool bPrefetch = true;         // false: the next page is not loaded ahead (benchmarks)
    FVolumeSource volumes;         // the folder tree's roots; empty: this machine's volumes
};

class CViewerApp : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    explicit CViewerApp(tagAPPSTART start);
    // Runs the exit when it has not run yet.
    ~CViewerApp() override;

    // False when the program cannot start (then no window is left behind).
    bool InitInstance();
    // Saves the settings, closes the windows and removes the temporary folder; once.
    void ExitInstance();

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CHelpCommands* GetHelp() const { return m_pHelp.get(); }
    const tagVIEWERSETTINGS& GetValues() const { return m_values; }
    const CKindTable& GetKinds() const { return m_kinds; }
    const CDrawingList& GetDrawingList() const { return m_list; }
    const CPageState& GetPageState() const { return m_page; }
    const std::string& GetTempFolder() const;
    const std::string& GetCurrentFile() const { return m_strCurrentFile; }
    bool IsLoading() const { return m_bLoading; }
    CDrawView* GetCell(int slot) const;
    int GetCellCount() const;
    CCounterDlg* GetCounter() const { return m_pCounter; }
    CFolderFrame* GetFolderFrame() const { return m_pFolderFrame; }
    CFileListView* GetFileList() const { return m_pFileList; }
    CFolderView* GetFolderView() const { return m_pFolderView; }
    const tabLOOKCOLOURS& GetLookColours() const { return m_looks; }
    const CExternalDecoders& GetDecoders() const { return m_decoders; }
    CExternalDecoders& GetDecoders() { return m_decoders; }
    bool HasDwgLibrary() const { return m_bDwgLibrary; }
    // The plug-in dialog's values: the folder and the DWG and DWF choices, stored for the run
    // and saved at exit; the page is loaded again.
    void SetPluginValues(const std::string& spiPath, int dwgView, int dwgCom, int dwfCom);
    int GetLook() const { return m_nLook; }
    int GetInputKind() const { return m_nInputKind; }
    // The kinds for the dialog that edits them; it makes its change seen.
    CKindTable& EditKinds() { return m_kinds; }
    CDialogCommands* GetDialogCommands() const { return m_pDialogCommands.get(); }
    const CDrawingSelection& GetSelection() const { return m_selection; }
    CFileOpsTarget* GetFileOps() const { return m_pFileOps.get(); }
    // The folder the tree's menu was last opened on; empty before.
    const std::string& GetMenuFolder() const { return m_strMenuFolder; }

    // The drawing window's operations.
    void SetCurrentFolder(const std::string& folder);
    void LoadPage();
    void Relayout();
    void RefreshChangedCells();
    // The current folder changed on disk: the list is read again, the files still there keep
    // their selection and the page its place.
    void RefreshFolderContents();
    // The same after a rename: the file under its new path is the one selected and shown.
    void RefreshSelecting(const std::string& path);
    // The user commands after their dialog: kept and stored in the settings at once.
    void SetUserCommands(std::vector<tagUSERCOMMAND> commands);
    void SetBackground(uint32_t colour);
    void ApplyLook(int look, bool chosenByUser);
    void ShowPageOf(int index);
    void SelectOnly(int index);
    void ToggleSelect(int index);
    void SelectRange(int index);
    void SelectAll();
    std::string SelectedPaths(int index) const;
    // Printing: the stored print values (print date, file date, colour, printer, and with
    // forList the list's items and font) taken from values and written to the settings file;
    // a cell's document context from the settings (without a picture source: a job brings its
    // own, so that it never reaches into the application after the window closed).
    void StorePrintSettings(const tagVIEWERSETTINGS& values, bool forList);
    tagDOCCONTEXT BuildPrintContext() const;
    CPrintTarget* GetPrintTarget() const { return m_pPrint.get(); }

    // What the feature targets change of the shared state.
    tagVIEWERSETTINGS& EditValues() { return m_values; }
    // Writes the favorites to the settings at once.
    void StoreFavorites();
    // The folder menu and the searches go to a folder: the tree opens down to it and selects it.
    void GoToFolder(const std::string& folder);
    // The file's folder with the kind of its extension (all files when no kind has it), in one
    // cell, the file's cell first.
    void ShowFileInOneCell(const std::string& path);
    // Makes current the kind whose extension (lower case, without the dot) is extension and shows
    // it in the toolbar's kind box. When no kind has it: with custom, the multiple-kinds entry
    // listing that extension alone (its custom option on); else, and for "*", all files.
    void SelectKindForExtension(const std::string& extension, bool custom = false);
    // The pairs that menus and the window title show the user's own folders by.
    const tagDISPLAYPAIRS& GetDisplayPairs() const { return m_displayPairs; }
    CFindTarget* GetFindTarget() const { return m_pFindTarget.get(); }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

signals:
    // The current folder changed (ends with "/").
    void currentFolderChanged(const std::string& folder);
    // A page finished loading (every cell has its document, or the load was cancelled).
    void pageLoaded();
    // The drawing list was built again.
    void listBuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Start-up steps.
    static void PrepareStyle();
    void PrepareQtTexts();
    void PrepareTempFolder();
    void ListPluginsOnWorker();
    void CreateMainFrame();
    void CreateFolderView();
    void CreateHelp();
    void OnFolderSelected(const std::string& path);
    void OnFolderTab();
    void PlaceMainFrame();
    std::string ResolveCommandLine();

    // The drawing list, built on a worker; then runs next on this thread.
    void RebuildList(std::function<void()> next);
    void OnListBuilt(uint64_t generation, const std::shared_ptr<CDrawingList>& list, const std::function<void()>& next);
    void BuildDrawingList(bool load);

    void RefreshKeeping(const std::vector<std::string>& selected, const std::string& anchor, int first);

    // Page loading.
    void DestroyCells();
    void UpdatePageScrollBar();
    void OnDocLoaded(uint64_t generation, int slot, std::shared_ptr<CDrawDoc> doc);
    void OnPageFinished(uint64_t generation, bool cancelled);
    void PrefetchNextPage();
    tagDOCCONTEXT MakeDocContext() const;
    std::vector<tagLOADREQUEST> PageRequests(int first) const;
    CDrawView* PlaceCell(int slot, int index);
    CDrawView* CreateCell(int slot, int index);
    QString BuildCaption(const CDrawDoc& doc) const;
    QIcon SmallIconFor(const std::string& path);
    bool ShowsSmallIcons() const;
    tagCELLLOOK GetCellLook() const;
    void FinishPage();

    // List mode.
    void SetListMode(int style);
    void ShowFileList();
    tagLISTSETTINGS GetListSettings() const;
    void OnListSelectionChanged();

    // Commands.
    void OnDivision(int mode);
    void OnOneCell();
    void ShowFromIndex(int index);
    void OnSort(int sort);
    void OnNoDisplay();
    void OnRefresh();
    void OnPreviousPage();
    void OnNextPage();
    void OnPageScrolled(int position);
    void OnKindChosen(int row);
    void OnFileChosen(int index);
    void OnCellClicked(int index, Qt::KeyboardModifiers modifiers);
    void OnOneCellToggle(int index);
    void OnCellContextMenu(int index, const QPoint& globalPos, bool inCaption);
    void OnCellDrag(int index);
    bool IsPageCommand(int id) const;

    // Selection bookkeeping.
    void ApplySelectionChange(const std::vector<int>& changed);
    void UpdateSelectionText();
    void UpdateStatusTexts();

    tagAPPSTART m_start;
    bool m_bInitialised = false;
    bool m_bExited = false;
    std::unique_ptr<QTranslator> m_pQtTexts;  // Qt's own dialogs and buttons in Japanese
    std::unique_ptr<CIniSettingsStore> m_pSettings;
    std::unique_ptr<CTempFolder> m_pTempFolder;
    tagVIEWERSETTINGS m_values;
    CKindTable m_kinds;
    bool m_bDwgLibrary = false;
    CExternalDecoders m_decoders;  // the picture plug-ins and the DWG library
    int m_nInputKind = 0;  // 2 a touch screen, 0 none
    tabLOOKCOLOURS m_looks{};
    int m_nLook = 0;
    tagDISPLAYPAIRS m_displayPairs;
    std::unique_ptr<CHelpCommands> m_pHelp;  // outlives the main frame, whose route holds it
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CFindTarget> m_pFindTarget;  // after the frame: removed from it first
    std::unique_ptr<CDialogCommands> m_pDialogCommands;
    QPointer<CFolderFrame> m_pFolderFrame;
    QPointer<CCounterDlg> m_pCounter;
    QPointer<CFileListView> m_pFileList;
    QPointer<CFolderView> m_pFolderView;
    std::string m_strMenuFolder;  // the folder the tree's menu was opened on; empty elsewhere
    std::unique_ptr<CFileOpsTarget> m_pFileOps;  // the file operations' commands

    CDrawingList m_list;
    CDrawingSelection m_selection;
    CPageState m_page;
    tagGRIDLAYOUT m_layout;
    std::string m_strCurrentFile;
    std::array<QPointer<CDrawView>, kMaxCells> m_cells;
    CPageLoader m_loader;
    CQtPictureSource m_pictures;  // decoding only on the workers; icons come from m_icons
    CIconCache m_icons;
    CQtCellPainter m_cellPainter;  // paints the cells' drawing areas on the workers
    std::map<std::string, QIcon> m_mapSmallIcons;  // by MIME type
    bool m_bLoading = false;
    bool m_bPluginsListed = false;      // the plug-in list of the start is in
    bool m_bPageAwaitsPlugins = false;  // a page asked for before it was
    bool m_bRefreshing = false;
    bool m_bContentsPending = false;  // a change on disk arrived while a page loaded  // the loader's current generation reloads changed cells
    // Shared with the listing worker, which stops when a newer listing starts.
    std::shared_ptr<std::atomic<uint64_t>> m_pListGeneration = std::make_shared<std::atomic<uint64_t>>(0);
    int m_nWheelDelta = 0;
    CNavigationTarget m_navigation{*this};  // zoom and pan of a one-cell page
    CPluginTarget m_pluginTarget{*this};    // the plug-in dialog
    std::unique_ptr<CPrintTarget> m_pPrint;  // print, preview and printer set-up
};
