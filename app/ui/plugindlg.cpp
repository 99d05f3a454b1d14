// The plug-in dialog's controls and their rules: the viewer controls of Windows do not exist on
// this system, so their choices are shown disabled; the DWG library's choices need the library.
#include "app/ui/plugindlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "display/externaldecoders.h"
#include "display/workerpool.h"
#include "resources/messages.h"

namespace {

// QString::size counts UTF-16 code units, so a path of 259 units passes and one of 260 is refused.
constexpr int kFolderMaxLength = 259;  // a chosen folder is taken when it is shorter than 260

// Each button's id is its index in texts, so the group's checkedId is the stored setting itself.
// Buttons from enabledCount on are shown disabled, but one of them can still be the checked one:
// with 2 enabled and checked 3, button 3 is marked and its value comes back from GetValues unless
// the user picks another. The box owns the buttons; the group merely refers to them.
QGroupBox* MakeRadioGroup(const char* title, const char* const* texts, int count, QButtonGroup& group,
                          int enabledCount, int checked, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(texts[i]), box);
        button->setEnabled(i < enabledCount);
        group.addButton(button, i);
        layout->addWidget(button);
    }
    // An id without a button gives null here, and the group then starts with nothing checked.
    if (QAbstractButton* button = group.button(checked))
        button->setChecked(true);
    return box;
}

}  // namespace

// An empty folder means no plug-ins were wanted, so ("", 0) does not ask while ("/plugins", 0)
// does.
bool AsksForNoPlugins(const std::string& folder, int pluginsLoaded)
{
    return !folder.empty() && pluginsLoaded == 0;
}

// Builds the controls from the values and shows the plug-ins that are already loaded, without
// starting a listing. The decoders are held by reference and must outlive the dialog.
CPluginDlg::CPluginDlg(CExternalDecoders& decoders, const tagPLUGINVALUES& values, bool dwgLibrary, QWidget* parent)
    : QDialog(parent), m_decoders(decoders)
{
    setWindowTitle(QString::fromUtf8(kTextPluginTitle));
    m_ask = [this] {
        return QMessageBox::question(this, QString::fromUtf8(kTextPluginTitle), QString::fromUtf8(kTextPluginNone))
               == QMessageBox::Yes;
    };
    auto* layout = new QGridLayout(this);

    auto* dwgViewLabel = new QLabel(QString::fromUtf8(kTextPluginDwgView), this);
    m_pDwgView = new QComboBox(this);
    for (const char* text : kTextPluginDwgViews)
        m_pDwgView->addItem(QString::fromUtf8(text));
    m_pDwgView->setCurrentIndex(values.dwgView);
    // A disabled box keeps its index, so the stored view survives OK when the library is absent.
    m_pDwgView->setEnabled(dwgLibrary);
    dwgViewLabel->setEnabled(dwgLibrary);
    auto* dwgViewRow = new QHBoxLayout;
    dwgViewRow->addWidget(dwgViewLabel);
    dwgViewRow->addWidget(m_pDwgView, 1);
    layout->addLayout(dwgViewRow, 0, 0, 1, 2);

    // DWG: the preview always, the library when it loaded; DWF: "none" alone.
    layout->addWidget(MakeRadioGroup(kTextPluginDwgGroup, kTextPluginDwgChoices,
                                     static_cast<int>(std::size(kTextPluginDwgChoices)), m_dwgGroup,
                                     dwgLibrary ? 2 : 1, values.dwgCom, this),
                      1, 0);
    layout->addWidget(MakeRadioGroup(kTextPluginDwfGroup, kTextPluginDwfChoices,
                                     static_cast<int>(std::size(kTextPluginDwfChoices)), m_dwfGroup, 1, values.dwfCom,
                                     this),
                      1, 1, Qt::AlignTop);

    auto* folderLabel = new QLabel(QString::fromUtf8(kTextPluginFolder), this);
    m_pFolder = new QLineEdit(QString::fromStdString(values.spiPath), this);
    folderLabel->setBuddy(m_pFolder);
    m_pBrowse = new QPushButton(QString::fromUtf8(kTextPluginBrowse), this);
    connect(m_pBrowse, &QPushButton::clicked, this, &CPluginDlg::Browse);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_pFolder, 1);
    folderRow->addWidget(m_pBrowse);
    layout->addWidget(folderLabel, 2, 0, 1, 2);
    layout->addLayout(folderRow, 3, 0, 1, 2);

    layout->addWidget(new QLabel(QString::fromUtf8(kTextPluginList), this), 4, 0, 1, 2);
    m_pList = new QListWidget(this);
    layout->addWidget(m_pList, 5, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QString::fromUtf8(kTextPluginOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8(kTextPluginCancel), QDialogButtonBox::RejectRole);
    // Without a way to the manual the help button stays disabled.
    m_pHelp = buttons->addButton(QString::fromUtf8(kTextPluginHelp), QDialogButtonBox::HelpRole);
    m_pHelp->setEnabled(false);
    // m_help is read at the click, so SetHelp can come after this connection is made.
    connect(m_pHelp, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CPluginDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPluginDlg::reject);
    layout->addWidget(buttons, 6, 0, 1, 2);
    // Needs m_pList, so it comes after the list is created.
    FillList();
}

// An empty function disables the button again.
void CPluginDlg::SetHelp(std::function<void()> help)
{
    m_help = std::move(help);
    m_pHelp->setEnabled(static_cast<bool>(m_help));
}

// The folder loses its outer blanks, so a field of spaces counts as no folder. checkedId is -1
// when nothing is checked, which max turns into choice 0.
tagPLUGINVALUES CPluginDlg::GetValues() const
{
    tagPLUGINVALUES values;
    values.spiPath = m_pFolder->text().trimmed().toStdString();
    values.dwgView = m_pDwgView->currentIndex();
    values.dwgCom = std::max(0, m_dwgGroup.checkedId());
    values.dwfCom = std::max(0, m_dwfGroup.checkedId());
    return values;
}

void CPluginDlg::Browse()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString::fromUtf8(kTextPluginChooseFolder),
                                                             m_pFolder->text(), QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty string, and the field and plug-ins stay as they
    // are.
    if (!folder.isEmpty())
        ChooseFolder(folder);
}

// Tests may call this directly, past the disabled button, so a running listing is checked here as
// well. A refused folder leaves the field unchanged.
void CPluginDlg::ChooseFolder(const QString& folder)
{
    if (folder.size() > kFolderMaxLength || m_bListing)
        return;
    m_pFolder->setText(folder);
    ReloadPlugins(false);
}

// Locks the folder and OK, then lists on a worker; OnListed unlocks them on the user-interface
// thread. Cancel stays enabled throughout.
void CPluginDlg::ReloadPlugins(bool thenAccept)
{
    m_bListing = true;
    m_pFolder->setEnabled(false);
    m_pBrowse->setEnabled(false);
    m_pOk->setEnabled(false);
    // The captures are evaluated here, before the worker starts, so the worker reads no widget. It
    // does not use the dialog itself: ListPlugins is static, and this is merely passed on to the
    // posted call.
    StartOnWorkers([self = QPointer<QObject>(this), this, empty = m_decoders.GetEmptyPluginSet(),
                    folder = GetValues().spiPath, thenAccept] {
        int added = 0;
        auto set = CExternalDecoders::ListPlugins(empty, folder, &added);
        PostToUiThread(self, [this, set = std::move(set), added, thenAccept]() mutable {
            OnListed(std::move(set), added, thenAccept);
        });
    });
}

// Installs the new set and unlocks the controls before any question, so that answering no leaves a
// usable dialog. SetPlugins must precede FillList, which reads the decoders' registry.
void CPluginDlg::OnListed(std::shared_ptr<const tagPLUGINSET> set, int added, bool thenAccept)
{
    m_decoders.SetPlugins(std::move(set));
    m_bListing = false;
    m_pFolder->setEnabled(true);
    m_pBrowse->setEnabled(true);
    m_pOk->setEnabled(true);
    FillList();
    emit pluginsListed();
    // The field was locked during the listing, so it still names the folder that was listed. With
    // "/plugins" and added 0 the question decides; with added 2, or no folder, the dialog closes
    // unasked. QDialog::accept is named in full because the override would start another listing.
    if (thenAccept && (!AsksForNoPlugins(GetValues().spiPath, added) || m_ask()))
        QDialog::accept();
}

void CPluginDlg::FillList()
{
    // Listed the last loaded first, as they are asked.
    m_pList->clear();
    // Plug-ins loaded as A, B, C appear as C, B, A.
    const auto& plugins = m_decoders.GetRegistry().GetPlugins();
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it)
        m_pList->addItem(QString::fromStdString(it->strName));
}

// Does not close the dialog itself: OnListed does so when the listing ends. A second OK during a
// listing is ignored.
void CPluginDlg::accept()
{
    if (!m_bListing)
        ReloadPlugins(true);
}
