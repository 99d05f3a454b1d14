// Start-up and exit of the program in their fixed order.
#include "app/ui/viewerapp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDevice>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <utility>

#include "app/helppages.h"
#include "app/inisettingsstore.h"
#include "app/ui/dialogcommands.h"
#include "app/ui/findtarget.h"
#include "app/ui/fileopstarget.h"
#include "app/ui/helpcommands.h"
#include "app/ui/lookpalette.h"
#include "app/ui/mainframe.h"
#include "app/ui/printtarget.h"
#include "app/windowplacement.h"
#include "browse/displaypairs.h"
#include "browse/ui/counterdlg.h"
#include "browse/ui/folderframe.h"
#include "display/doccontext.h"
#include "display/ui/qtpicturesource.h"
#include "display/ui/sinkfont.h"
#include "display/workerpool.h"
#include "info/summaryinformation.h"
#include "platform/tempfolder.h"
#include "resources/commandids.h"

namespace {

// ExitInstance writes the frame's saved state under this section and value, and CreateMainFrame
// reads it back. A start with Shift held deletes the whole section first.
constexpr const char* kWorkspace = "Workspace";
constexpr const char* kWorkspaceState = "State";
constexpr const char* kAppTitle = "Zumira6";
constexpr int kApplicationPoints = 9;
constexpr int kFolderMenu = 185;

// The program's icon for its windows and dialogs, from the bundled sizes.
QIcon LoadProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/appicon/%1.png").arg(size));
    return icon;
}

// Stops at the first touch screen among the devices Qt knows at the time of the call. InitInstance
// turns the answer into input kind 2 or 0.
bool HasTouchScreen()
{
    for (const QInputDevice* device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    return false;
}

// The constructor used here copies the bytes, so the result stays valid after the vector is gone.
// An empty vector gives an empty array.
QByteArray ToByteArray(const std::vector<unsigned char>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// m_list is declared before m_selection, so it is already built when the selection receives it.
// The loader is connected here so that no finished document or page can go unheard.
CViewerApp::CViewerApp(tagAPPSTART start) : m_start(std::move(start)), m_selection(m_list)
{
    connect(&m_loader, &CPageLoader::docLoaded, this, &CViewerApp::OnDocLoaded);
    connect(&m_loader, &CPageLoader::pageFinished, this, &CViewerApp::OnPageFinished);
}

CViewerApp::~CViewerApp()
{
    // Called while every member is still alive, since the exit uses the settings, the loader and
    // the frame. After an earlier exit, m_bExited makes this return at once.
    ExitInstance();
}

const std::string& CViewerApp::GetTempFolder() const
{
    // The method returns a reference, so the case without a folder needs a string that outlives
    // the call.
    static const std::string none;
    return m_pTempFolder ? m_pTempFolder->GetPath() : none;
}

// Fusion, the application font (9 points of the gothic face) and the icon theme: the same on
// every desktop, and in the tests.
void CViewerApp::PrepareStyle()
{
    // InitInstance calls this before it creates any window, so the widgets are built with this
    // style and font from the beginning.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(GetFontFamily("ＭＳ Ｐゴシック"), kApplicationPoints));
    PrepareIconTheme();
}

// The window speaks Japanese whatever the locale, so Qt's own texts (the buttons of message
// boxes, the file and printer dialogs) are Japanese too, when Qt's translations are installed.
void CViewerApp::PrepareQtTexts()
{
    // Qt keeps only a pointer to an installed translator, so m_pQtTexts must own it for the whole
    // run. When loading or installing fails, the local pointer deletes it and Qt's texts stay as
    // they were.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        m_pQtTexts = std::move(translator);
}

// The plug-ins are listed by the helper program, which takes some milliseconds to start: on a
// worker, so that the window comes up meanwhile. The first page waits for them, so that a PDF
// never shows its icon for want of its plug-in.
void CViewerApp::ListPluginsOnWorker()
{
    // The empty set and the folder are captured on the calling thread, so the worker itself reads
    // no member. The decoders and flags change only in the function posted back to the UI thread,
    // guarded by the QPointer.
    StartOnWorkers([self = QPointer<QObject>(this), this, empty = m_decoders.GetEmptyPluginSet(),
                    folder = m_values.spiPath] {
        auto set = CExternalDecoders::ListPlugins(empty, folder);
        PostToUiThread(self, [this, set = std::move(set)]() mutable {
            m_decoders.SetPlugins(std::move(set));
            m_bPluginsListed = true;
            if (std::exchange(m_bPageAwaitsPlugins, false))
                LoadPage();
        });
    });
}

// The steps depend on each other: the store is opened before anything reads it, the values are
// loaded before the plug-in listing and the frame use them, and the frame exists before the
// targets and the counter that are given it.
bool CViewerApp::InitInstance()
{
    PrepareStyle();
    PrepareQtTexts();
    // No system or OLE checks on Linux; the input kind decides the touch behaviour.
    m_nInputKind = HasTouchScreen() ? 2 : 0;
    m_pSettings = std::make_unique<CIniSettingsStore>(m_start.strSettingsPath);
    // The DWG library named in the settings, when it loads; no viewer control exists here.
    m_bDwgLibrary = m_decoders.LoadCadLibrary(*m_pSettings);
    // Must come before CreateMainFrame, which restores the saved state; with the section gone, the
    // frame keeps its default bar layout.
    if (m_start.bShiftHeld)
        m_pSettings->DeleteKeyTree(kWorkspace);
    PrepareTempFolder();
    tagSETTINGSENVIRONMENT environment = GetSystemEnvironment();
    // The CAD library was tried above so that LoadSettings already knows whether it is there.
    environment.bDwgLibrary = m_bDwgLibrary;
    LoadSettings(*m_pSettings, environment, m_values, m_kinds);
    // Needs m_values.spiPath, which LoadSettings has just filled.
    ListPluginsOnWorker();
    // libgsf registers its types on first use, which is not safe on several workers at once.
    InitOfficeProbe();

    m_displayPairs = GetUserDisplayPairs();
    CreateMainFrame();
    m_pFindTarget = std::make_unique<CFindTarget>(*this, *m_pMainFrame);
    m_pFileOps = std::make_unique<CFileOpsTarget>(*this);
    m_pMainFrame->AddCommandTarget(m_pFileOps.get());
    m_pMainFrame->AddMenuFiller([fileOps = m_pFileOps.get()](QMenu* menu) { fileOps->AddSendToMenu(*menu); });
    m_pCounter = new CCounterDlg(m_pMainFrame.get());
    // Cancel stops the loads not started yet; the cells loaded so far stay.
    connect(m_pCounter, &CCounterDlg::cancelled, &m_loader, &CPageLoader::CancelPending);
    // The counter is the connection's context, so the connection ends when the counter is deleted.
    connect(&m_loader, &CPageLoader::loadingFile, m_pCounter, [this](const QString& name) {
        if (m_pCounter)
            m_pCounter->SetCounter(name, nullptr);
    });
    // A usable path on the command line overrides the folder from the settings. Without a path, or
    // with one that does not exist, the result is empty and the stored folder stays.
    const std::string folder = ResolveCommandLine();
    if (!folder.empty())
        m_values.folder = folder;
    PlaceMainFrame();
    // From here on ExitInstance saves. An exit before this point leaves the settings file without
    // the values of an unfinished start.
    m_bInitialised = true;

    m_pMainFrame->GetToolBar()->SelectKindEntry(m_kinds.GetSelection());
    // The pane was created hidden and appears only now that PlaceMainFrame has given it its
    // geometry.
    m_pFolderFrame->show();
    SetCurrentFolder(m_values.folder);
    m_pFolderView->ExpandFolder(m_values.folder);
    m_pMainFrame->activateWindow();
    return true;
}

void CViewerApp::PrepareTempFolder()
{
    // A folder that cannot be made is not reported: the SXF reader, which works in it, then
    // fails on its own.
    const std::string root = m_start.strTempRoot.empty() ? CTempFolder::GetTempRoot() : m_start.strTempRoot;
    CTempFolder::RemoveStaleFolders(root);
    m_pTempFolder = std::make_unique<CTempFolder>();
    m_pTempFolder->Create(root);
}

void CViewerApp::CreateHelp()
{
    // The manual is looked for in places derived from the program's own directory. CreateMainFrame
    // calls this after the folder pane exists, because the pane gets a help topic too.
    const std::string manual = FindManualFolder(GetManualFolderCandidates(QCoreApplication::applicationDirPath().toStdString()));
    m_pHelp = std::make_unique<CHelpCommands>(m_pMainFrame.get(), manual, m_values.webPage);
    m_pMainFrame->AddCommandTarget(m_pHelp.get());
    SetHelpTopic(m_pMainFrame.get(), "window");
    SetHelpTopic(m_pFolderFrame, "folders");
    SetHelpTopic(m_pMainFrame->GetClient(), "cells");
}

void CViewerApp::CreateMainFrame()
{
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    m_pMainFrame->AddCommandTarget(&m_navigation);
    m_pMainFrame->AddCommandTarget(&m_pluginTarget);
    QApplication::setWindowIcon(LoadProgramIcon());
    m_pPrint = std::make_unique<CPrintTarget>(*this);
    m_pMainFrame->AddCommandTarget(m_pPrint.get());
    m_pMainFrame->setWindowTitle(QString::fromLatin1(kAppTitle));
    m_pDialogCommands = std::make_unique<CDialogCommands>(*this);
    m_pMainFrame->AddCommandTarget(m_pDialogCommands.get());
    // Comes before CreateFolderView, which hands the m_looks filled here to the tree. The false
    // keeps a look that was just read from being written back to the settings.
    ApplyLook(m_values.applicationLook, false);
    m_pMainFrame->GetToolBar()->FillKinds(m_kinds);
    m_pMainFrame->GetToolBar()->SetLargeIcons(m_values.largeIcon != 0);
    // No stored state, as on a first start or after Shift, leaves the frame's own layout in place.
    if (const auto state = m_pSettings->GetBinary(kWorkspace, kWorkspaceState))
        m_pMainFrame->restoreState(ToByteArray(*state));

    m_pFolderFrame = new CFolderFrame(m_pMainFrame->GetClient());
    m_pFolderFrame->hide();
    CreateFolderView();
    CreateHelp();
    m_pMainFrame->GetClient()->installEventFilter(this);
    connect(m_pMainFrame->GetClient(), &CClientArea::resized, this, &CViewerApp::Relayout);
    connect(m_pMainFrame.get(), &CMainFrame::activated, this, &CViewerApp::RefreshChangedCells);
    connect(m_pMainFrame.get(), &CMainFrame::pageScrolled, this, &CViewerApp::OnPageScrolled);
    // Closing the window runs the whole exit while this object lives on; the destructor's later
    // call then does nothing.
    connect(m_pMainFrame.get(), &CMainFrame::closing, this, &CViewerApp::ExitInstance);
    CZuToolBar* bar = m_pMainFrame->GetToolBar();
    connect(bar, &CZuToolBar::kindChosen, this, &CViewerApp::OnKindChosen);
    connect(bar, &CZuToolBar::fileChosen, this, &CViewerApp::OnFileChosen);
}

void CViewerApp::CreateFolderView()
{
    // A start can supply its own roots, as the window tests do to show a single fixed folder.
    m_pFolderView = m_start.volumes ? new CFolderView(nullptr, m_start.volumes) : new CFolderView();
    m_pFolderView->SetShowHidden(m_values.viewHide != 0);
    m_pFolderView->SetAutoType(m_values.autoType != 0);
    m_pFolderView->SetKindTable(&m_kinds);
    m_pFolderView->SetTreeColours(m_looks);
    m_pFolderFrame->SetContent(m_pFolderView);
    connect(m_pFolderView, &CFolderView::folderSelected, this, &CViewerApp::OnFolderSelected);
    connect(m_pFolderView, &CFolderView::contextMenuRequested, this, [this](const std::string& path, QPoint at) {
        // Stored before the menu opens, so that a command chosen from it can get the folder
        // through GetMenuFolder.
        m_strMenuFolder = path;
        m_pMainFrame->ShowPopupMenu(kFolderMenu, at);
    });
    connect(m_pFolderView, &CFolderView::tabPressed, this, &CViewerApp::OnFolderTab);
    connect(m_pFolderView, &CFolderView::kindSwitchRequested, this, [this](int row, const std::string& path) {
        // The kind and its toolbar entry change before the folder does, so the folder change
        // already finds the new kind.
        m_kinds.SelectKind(row);
        m_pMainFrame->GetToolBar()->SelectKindEntry(row);
        SetCurrentFolder(path);
    });
    connect(m_pFolderView, &CFolderView::currentFolderChanged, this, &CViewerApp::RefreshFolderContents);
    connect(m_pFolderFrame, &CFolderFrame::paneWidthChanged, this, [this](int width) {
        m_values.driveX = width;
        Relayout();
    });
    connect(m_pMainFrame.get(), &CMainFrame::drivesChanged, m_pFolderView, &CFolderView::UpdateDrive);
}

void CViewerApp::PlaceMainFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1280 × 800 area stands in.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // QRect::right() and bottom() name the last pixel inside, while the placement works with edges
    // one past it. An area of width 1280 at 0 has right() 1279, so 1280 is passed and right minus
    // left gives the full width.
    const tagWINDOWRECT rc =
        PlaceMainWindow({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, m_start.bShiftCtrlHeld);
    m_pMainFrame->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    // Has to be set before show(). The window is then laid out as usual, with real sizes for the
    // code below, but never appears on the screen.
    if (!m_start.bShow)
        m_pMainFrame->setAttribute(Qt::WA_DontShowOnScreen);
    m_pMainFrame->show();
    const QSize client = m_pMainFrame->GetClient()->size();
    // Without a stored width the pane gets a fifth of the client area, rounded down: 1024 pixels
    // give 204. The client is measured after show(), once the frame has its geometry.
    if (m_values.driveX <= 0)
        m_values.driveX = client.width() / 5;
    m_pFolderFrame->setGeometry(0, 0, m_values.driveX, client.height());
}

// A folder, or the folder of a file, in its canonical form; the file becomes the current file.
std::string CViewerApp::ResolveCommandLine()
{
    if (m_start.strCommandLine.empty())
        return {};
    const QFileInfo info(QString::fromStdString(m_start.strCommandLine));
    if (!info.exists())
        return {};
    // Links are resolved, so a link to a drawing leads to the folder of the real file. For
    // /a/b/c.jww the result is "/a/b/" and the file is remembered as current.
    const QString canonical = info.canonicalFilePath();
    const QString folder = info.isDir() ? canonical : QFileInfo(canonical).absolutePath();
    if (!info.isDir())
        m_strCurrentFile = canonical.toStdString();
    std::string result = folder.toStdString();
    // Folder paths end with "/" here. The root already does and must not get a second one.
    if (result.empty() || result.back() != '/')
        result.push_back('/');
    return result;
}

void CViewerApp::StorePrintSettings(const tagVIEWERSETTINGS& values, bool forList)
{
    // Copied field by field, so that other settings in the caller's values do not replace the
    // current ones. The list's own fields are taken only when a list was printed.
    m_values.printRange = values.printRange;
    m_values.printDate = values.printDate;
    m_values.printFileDate = values.printFileDate;
    m_values.printColor = values.printColor;
    m_values.printerName = values.printerName;
    m_values.printerPaper = values.printerPaper;
    m_values.printerOrientation = values.printerOrientation;
    if (forList) {
        m_values.printListItems = values.printListItems;
        m_values.printListSubFolders = values.printListSubFolders;
        m_values.printListFont = values.printListFont;
        m_values.printListFontSize = values.printListFontSize;
    }
    SavePrintSettings(*m_pSettings, m_values, forList);
    m_pSettings->Flush();
}

tagDOCCONTEXT CViewerApp::BuildPrintContext() const
{
    return BuildDocContext(m_values, m_kinds, m_bDwgLibrary, m_layout.cellWidth, m_layout.cellHeight);
}

void CViewerApp::ExitInstance()
{
    if (m_bExited)
        return;
    // Set before any work, so a call that arrives during the exit returns at once.
    m_bExited = true;
    m_loader.CancelPending();
    if (m_pFindTarget)
        m_pFindTarget->RecordPositions();
    if (m_bInitialised && m_pSettings) {
        // The toolbar holds the current icon size, so it is read back before the values are saved.
        // This and saveState need the frame, which is given up further down.
        m_values.largeIcon = m_pMainFrame->GetToolBar()->HasLargeIcons() ? 1 : 0;
        SaveFrameSettings(*m_pSettings, m_values);
        const QByteArray state = m_pMainFrame->saveState();
        m_pSettings->SetBinary(kWorkspace, kWorkspaceState, std::vector<unsigned char>(state.begin(), state.end()));
        SaveSettings(*m_pSettings, m_values, m_kinds);
        m_pSettings->Flush();
    }
    m_pFindTarget.reset();
    DestroyCells();
    m_decoders.UnloadPlugins();
    // The QPointer becomes null with the deletion, so GetCounter returns null afterwards.
    if (m_pCounter)
        delete m_pCounter.data();
    if (m_pMainFrame) {
        // The frame lives on until its deferred deletion and may outlast these targets, so they
        // are taken off its route first.
        m_pMainFrame->RemoveCommandTarget(&m_navigation);
        m_pMainFrame->RemoveCommandTarget(&m_pluginTarget);
        m_pMainFrame->RemoveCommandTarget(m_pDialogCommands.get());
        m_pMainFrame->RemoveCommandTarget(m_pFileOps.get());
        m_pMainFrame->RemoveCommandTarget(m_pPrint.get());
        m_pMainFrame->hide();
        // The exit can run from the frame's own closing signal, so the frame must not be deleted
        // directly. Ownership is released and the event loop deletes it later; GetMainFrame
        // returns null from here on.
        m_pMainFrame.release()->deleteLater();
    }
    if (m_pTempFolder)
        m_pTempFolder->RemoveNow();
}

// The palette, m_nLook and m_looks are all set before the cells are updated, because GetCellLook
// reads all three. The two colour commands are queued on the frame: they run after the current
// call returns, which matters at start, when the folder view does not exist yet, and they are
// dropped if the frame goes first.
void CViewerApp::ApplyLook(int look, bool chosenByUser)
{
    m_nLook = look;
    const QPalette palette = BuildLookPalette(look);
    QApplication::setPalette(palette);
    m_looks = ::GetLookColours(look, SystemColoursFrom(palette, look));
    if (chosenByUser && m_pSettings) {
        m_values.applicationLook = look;
        SaveFrameSettings(*m_pSettings, m_values);
        m_pSettings->Flush();
    }
    for (const auto& cell : m_cells)
        if (cell)
            cell->SetLook(GetCellLook());
    // The folder window and the file list take the new colours through their commands.
    if (m_pMainFrame)
        for (const int command : {kCmdFolderColours, kCmdListColours})
            QMetaObject::invokeMethod(
                m_pMainFrame.get(), [frame = m_pMainFrame.get(), command] { frame->ExecuteCommand(command); },
                Qt::QueuedConnection);
}

tagCELLLOOK CViewerApp::GetCellLook() const
{
    tagCELLLOOK look;
    look.colours = m_looks;
    look.bGradient = UsesGradientCaption(m_nLook);
    const QColor frame = QApplication::palette().color(QPalette::Mid);
    // Packed with red in the lowest byte, then green, then blue: red 16, green 32 and blue 48 give
    // 0x302010.
    look.clrFrame = static_cast<uint32_t>(frame.red()) | (static_cast<uint32_t>(frame.green()) << 8)
                    | (static_cast<uint32_t>(frame.blue()) << 16);
    look.clrBackground = m_values.clrBack;
    look.bAntialias = m_values.antialias != 0;
    return look;
}

void CViewerApp::SetPluginValues(const std::string& spiPath, int dwgView, int dwgCom, int dwfCom)
{
    // Only the values in memory change here. With cellsPerPage at 0 there is no page to load
    // again, and the new values wait for the next load.
    m_values.spiPath = spiPath;
    m_values.dwgView = dwgView;
    m_values.dwgCom = dwgCom;
    m_values.dwfCom = dwfCom;
    // Cells decoded by the plug-ins of before, or shown by another DWG way, are loaded again.
    if (m_values.cellsPerPage > 0)
        LoadPage();
}
