// The option sheet, the text extension dialog and the custom division dialog: each shows the
// application's values, and on OK stores them and makes the change seen.
#include "app/ui/dialogcommands.h"

#include <memory>

#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "options/optionvalues.h"
#include "options/ui/dividedlg.h"
#include "options/ui/optionpage.h"
#include "options/ui/optpanpage.h"
#include "options/ui/optviewpage.h"
#include "options/ui/textextdlg.h"
#include "options/ui/zupropertysheet.h"
#include "resources/commandids.h"
#include "resources/messages.h"

CDialogCommands::CDialogCommands(CViewerApp& app) : m_app(app) {}

CMainFrame& CDialogCommands::Frame() const
{
    return *m_app.GetMainFrame();
}

bool CDialogCommands::OnCommand(int id)
{
    switch (id) {
    case kCmdOptions: ShowOptionsSheet(); return true;
    case kCmdTextDisplay: EditTextExtensions(); return true;
    case kCmdDivideSettings: EditCustomDivision(); return true;
    case kCmdKindDialog: ShowKindDialog(); return true;
    case kCmdProperties: ShowProperties(); return true;
    case kCmdExportCsv: ExportCsv(); return true;
    default: return false;
    }
}

bool CDialogCommands::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    switch (id) {
    case kCmdOptions:
    case kCmdTextDisplay:
    case kCmdDivideSettings:
    case kCmdKindDialog:
        state.bEnabled = true;
        return true;
    case kCmdProperties: {
        tagPROPERTYVALUES values;
        state.bEnabled = !m_bReadingProperties && FindPropertyValues(values);
        return true;
    }
    case kCmdExportCsv:
        state.bEnabled = !m_bExporting && !m_app.GetValues().folder.empty();
        return true;
    default:
        return false;
    }
}

void CDialogCommands::ShowOptionsSheet()
{
    tagVIEWERSETTINGS& settings = m_app.EditValues();
    CZuToolBar* bar = Frame().GetToolBar();
    const int look = m_app.GetLook();
    tagOPTIONVALUES values = MakeOptionValues(settings, look, bar->HasLargeIcons());
    const bool pan = m_app.GetInputKind() != 0;

    CZuPropertySheet sheet(QString::fromUtf8(kTextOptionsTitle), &Frame());
    SetHelpTopic(&sheet, "options");
    sheet.AddPage(new COptionPage);
    auto* view = new COptViewPage;
    sheet.AddPage(view);
    if (pan)
        sheet.AddPage(new COptPanPage(m_app.GetInputKind()));
    sheet.ReadValues(values);
    connect(view, &COptViewPage::lookChosen, &sheet, [this](int chosen) { m_app.ApplyLook(chosen, true); });
    if (sheet.exec() != QDialog::Accepted) {
        // Looks tried on the view page are undone.
        if (m_app.GetLook() != look)
            m_app.ApplyLook(look, true);
        return;
    }
    values = sheet.GetValues(values);
    settings.largeIcon = bar->HasLargeIcons() ? 1 : 0;
    const uint32_t back = settings.clrBack;
    const tagOPTIONCHANGES changes = ApplyOptionValues(values, pan, settings);
    if (changes.bBackground) {
        const uint32_t chosen = settings.clrBack;
        settings.clrBack = back;
        m_app.SetBackground(chosen);
    }
    if (changes.bLargeIcon)
        bar->SetLargeIcons(settings.largeIcon != 0);
    // The pan gesture of the cells follows the new choice, as the press-and-tap toggle does.
    if (changes.bTouchPan)
        for (int slot = 0; slot < kMaxCells; ++slot)
            if (CDrawView* cell = m_app.GetCell(slot))
                cell->SetTouch(m_app.GetInputKind() == 2, settings.touchPan != 0);
    if (CFolderView* tree = m_app.GetFolderView()) {
        tree->SetAutoType(settings.autoType != 0);
        tree->SetShowHidden(settings.viewHide != 0);
    }
    // Hidden files, captions, the fit and the layers show when the folder is read and the
    // page loaded again.
    if (changes.bReload)
        Frame().ExecuteCommand(kCmdWindowUpdate);
}

void CDialogCommands::EditTextExtensions()
{
    tagVIEWERSETTINGS& settings = m_app.EditValues();
    CTextExtDlg dialog(settings.textExtensions, &Frame());
    SetHelpTopic(&dialog, "textext");
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.textExtensions = dialog.GetEntries();
    settings.activeTextExtensions = BuildActiveTextExtensions(settings.textExtensions);
}

void CDialogCommands::EditCustomDivision()
{
    tagVIEWERSETTINGS& settings = m_app.EditValues();
    CDivideDlg dialog(settings.divideX, settings.divideY, &Frame());
    SetHelpTopic(&dialog, "division");
    dialog.adjustSize();
    // Its right edge one pixel past the custom division button, its top two pixels below it.
    if (const QWidget* button = Frame().GetToolBar()->GetButtonWidget(kCmdDivideCustom); button && button->isVisible()) {
        const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
        dialog.move(corner.x() + 1 - dialog.width(), corner.y() + 2);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.divideX = dialog.GetColumns();
    settings.divideY = dialog.GetRows();
    if (!m_app.IsLoading()) {
        Frame().ExecuteCommand(kCmdDivideCustom);
        return;
    }
    // A page still loading would ignore the division: it follows once the page is there.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(&m_app, &CViewerApp::pageLoaded, this, [this, once] {
        disconnect(*once);
        Frame().ExecuteCommand(kCmdDivideCustom);
    });
}
