// What the searches, the favorites and the history ask of the application: storing the
// favorites, choosing the kind of a found file and showing a found drawing alone.
#include <algorithm>

#include "app/inisettingsstore.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "browse/ui/folderitem.h"
#include "info/fileinformation.h"
#include "resources/commandids.h"

// Writes the favorites out at once instead of leaving them in memory; without a settings store
// nothing happens.
void CViewerApp::StoreFavorites()
{
    if (!m_pSettings)
        return;
    SaveFavorites(*m_pSettings, m_values.favorites);
    m_pSettings->Flush();
}

// Rows below the count are single kinds, the count itself is all files and the next row the custom
// choice. An extension without a row becomes custom if the caller allows it, otherwise all files.
void CViewerApp::SelectKindForExtension(const std::string& extension, bool custom)
{
    const int count = m_kinds.GetKindCount();
    const std::vector<tabEXTKIND>& rows = m_kinds.GetRows();
    int row = count;  // all files
    for (int i = 0; i < count; ++i) {
        const char* own = rows[static_cast<size_t>(i)].extension;
        // The table may write its extensions with a leading dot: ".abc" there matches "abc" here.
        if (extension == (own[0] == '.' ? own + 1 : own)) {
            row = i;
            break;
        }
    }
    if (row == count && custom && !extension.empty() && extension != "*") {
        m_values.optionExt = 1;
        m_values.currentCustomExtension = extension;
        row = count + 1;
    }
    m_kinds.SelectKind(row);
    m_pMainFrame->GetToolBar()->SelectKindEntry(m_kinds.GetSelection());
}

void CViewerApp::ShowFileInOneCell(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || m_bExited)
        return;
    // Chosen before the listing starts, so that the file passes the filter.
    SelectKindForExtension(GetFileExtension(path));
    m_loader.DropPrefetch();
    SetDivision(m_values, kCmdDivide1);
    m_values.drawingOrDetails = 1;
    m_values.view = 1;
    // Set directly, since SetCurrentFolder would start a listing that opens on the first page.
    m_values.folder = path.substr(0, slash + 1);
    if (m_pFolderFrame)
        m_pFolderFrame->SetFolder(FromBytes(m_values.folder));
    if (m_pFolderView) {
        m_pFolderView->SetCurrentFolder(m_values.folder);
        m_pFolderView->ExpandFolder(m_values.folder);
    }
    emit currentFolderChanged(m_values.folder);
    // ShowFromIndex searches the new list for this path; the 0 is the fallback.
    m_strCurrentFile = path;
    ShowFromIndex(0);
}
