// The walk runs on a worker with SearchFolders; each folder found comes back through the event
// loop tagged with its run.
#include "browse/ui/findfolderdlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "base/asciitext.h"
#include "browse/filesearch.h"
#include "browse/findrules.h"
#include "browse/folderwalk.h"
#include "browse/ui/folderitem.h"
#include "browse/ui/lookinbox.h"
#include "display/workerpool.h"
#include "resources/messages.h"

namespace {

// Drives one folder search at a time from the dialog's two boxes. StartSearch checks the input,
// opens a run in m_run and gives a worker copies of what it needs; the worker's posts reach
// OnFound, OnLookingIn and OnRunEnded, which change widgets just for the current run. Finish is
// the common end, whether the walk ran out or StopSearch cut it short. The button states follow
// the run, and m_strExtension keeps the extension the listed results belong to.
constexpr int kLookingInMs = 100;

QString FormatCount(int id, int count)
{
    // The message text is itself the printf format, so it must take one int. Text beyond 255 bytes
    // is cut.
    char text[256];
    std::snprintf(text, sizeof text, GetMessageText(id), count);
    return QString::fromUtf8(text);
}

std::string ToUpperAscii(std::string text)
{
    // Bytes of multi-byte UTF-8 characters lie outside a to z and pass through unchanged: "jpg"
    // becomes "JPG", while an accented letter stays as it is.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

CFindFolderDlg::CFindFolderDlg(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowTitle(QString::fromUtf8(kTextFindFolderTitle));
    m_pLookIn = new QComboBox(this);
    m_pLookIn->setEditable(true);
    m_pLookIn->setInsertPolicy(QComboBox::NoInsert);
    m_pExtension = new QComboBox(this);
    m_pExtension->setEditable(true);
    m_pExtension->setInsertPolicy(QComboBox::NoInsert);
    m_pBrowse = new QPushButton(QString::fromUtf8(kTextFindBrowse), this);
    m_pResults = new QListWidget(this);
    m_pResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pStatus = new QLabel(this);
    // Folder names are shown here; with automatic format detection, a name that looks like markup
    // would be rendered as rich text.
    m_pStatus->setTextFormat(Qt::PlainText);
    // An explicit minimum replaces the label's size hint, so a long path is clipped instead of
    // forcing the dialog wider. 0 would count as not set.
    m_pStatus->setMinimumWidth(1);
    m_pStart = new QPushButton(QString::fromUtf8(kTextFindStart), this);
    m_pStart->setDefault(true);
    m_pStop = new QPushButton(QString::fromUtf8(kTextFindStop), this);
    m_pStop->setEnabled(false);
    m_pFolder = new QPushButton(QString::fromUtf8(kTextFindGoFolder), this);
    m_pFolder->setEnabled(false);

    m_pLookIn->setObjectName(QStringLiteral("lookIn"));
    m_pExtension->setObjectName(QStringLiteral("extension"));
    m_pStatus->setObjectName(QStringLiteral("status"));
    m_pFolder->setObjectName(QStringLiteral("folder"));

    auto* grid = new QGridLayout;
    auto* lookInLabel = new QLabel(QString::fromUtf8(kTextFindLookIn), this);
    lookInLabel->setBuddy(m_pLookIn);
    grid->addWidget(lookInLabel, 0, 0);
    grid->addWidget(m_pLookIn, 0, 1);
    grid->addWidget(m_pBrowse, 0, 2);
    auto* extensionLabel = new QLabel(QString::fromUtf8(kTextFindExtension), this);
    extensionLabel->setBuddy(m_pExtension);
    grid->addWidget(extensionLabel, 1, 0);
    grid->addWidget(m_pExtension, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pStart);
    buttons->addWidget(m_pStop);
    buttons->addWidget(m_pFolder);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_pResults, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(middle, 1);
    layout->addWidget(m_pStatus);

    // Takes the larger value in each direction: a size hint of 600 x 300 gives 600 x 360.
    resize(QSize(520, 360).expandedTo(sizeHint()));
    connect(m_pBrowse, &QPushButton::clicked, this, &CFindFolderDlg::Browse);
    connect(m_pStart, &QPushButton::clicked, this, &CFindFolderDlg::StartSearch);
    connect(m_pStop, &QPushButton::clicked, this, &CFindFolderDlg::StopSearch);
    connect(m_pFolder, &QPushButton::clicked, this, &CFindFolderDlg::GoToSelected);
    connect(m_pResults, &QListWidget::itemDoubleClicked, this, &CFindFolderDlg::GoToSelected);
}

void CFindFolderDlg::SetRoots(const std::vector<std::string>& roots)
{
    FillLookInBox(*m_pLookIn, roots);
}

void CFindFolderDlg::Fill(const std::string& folder, const std::string& extension,
                          const std::vector<std::string>& kindExtensions, const std::vector<std::string>& customExtensions)
{
    // Read before clear(), which empties the edit field along with the list.
    const std::string chosen = ToUpperAscii(extension.empty() ? m_pExtension->currentText().toStdString() : extension);
    m_pExtension->clear();
    QStringList entries;
    for (const std::vector<std::string>* list : {&kindExtensions, &customExtensions})
        for (const std::string& entry : *list) {
            const QString upper = FromBytes(ToUpperAscii(entry));
            // Compared after upper-casing, so the first spelling wins: kinds "jpg", "png" and
            // customs "PNG", "tif" give JPG, PNG, TIF.
            if (!upper.isEmpty() && !entries.contains(upper))
                entries.push_back(upper);
        }
    m_pExtension->addItems(entries);
    // Must follow addItems: filling an empty box selects its first entry and puts that into the
    // edit field.
    m_pExtension->setEditText(FromBytes(chosen));
    m_pLookIn->setEditText(FromBytes(NormaliseLookIn(folder)));
    // While results are listed, the status line still describes them and is kept.
    if (m_pResults->count() == 0)
        m_pStatus->clear();
}

void CFindFolderDlg::Browse()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString::fromUtf8(kTextFindLookIn), m_pLookIn->currentText());
    // An empty string means the user cancelled; the typed folder stays.
    if (!folder.isEmpty())
        m_pLookIn->setEditText(folder);
}

void CFindFolderDlg::StartSearch()
{
    if (m_run.IsRunning())
        return;
    const std::string extension = m_pExtension->currentText().trimmed().toStdString();
    if (extension.empty()) {
        // The focus is set before the modal warning, so the cursor is in the box to be filled once
        // the warning closes.
        m_pExtension->setFocus();
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(GetMessageText(kMsgNoExtension)));
        return;
    }
    const std::string folder = NormaliseLookIn(m_pLookIn->currentText().toStdString());
    if (folder.empty()) {
        m_pLookIn->setFocus();
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(GetMessageText(kMsgNoLookIn)));
        return;
    }
    // Kept apart from the box, which the user may edit after the search; GoToSelected sends this
    // value with the results it belongs to.
    m_strExtension = ToLowerAscii(extension);
    emit extensionSearched(m_strExtension);
    m_pStart->setEnabled(false);
    m_pFolder->setEnabled(false);
    m_pStop->setEnabled(true);
    m_pResults->clear();
    const uint64_t run = m_run.Start();
    QPointer<QObject> self(this);
    // The worker reads these copies and not the dialog's members, so later edits to the boxes or
    // the hidden setting do not touch a walk under way. It merely passes this on to the posted
    // functions.
    StartOnWorkers([self, this, run, folder, extension = m_strExtension, hidden = m_bShowHidden, cancel = m_run.GetCancelFlag()]() {
        QElapsedTimer shown;
        shown.start();
        // Both callbacks borrow the worker function's locals by reference, whereas the functions
        // they post copy the run number and the path, because they run later on another thread.
        SearchFolders(
            folder, extension, hidden, *cancel,
            [&](const std::string& found) { PostToUiThread(self, [this, run, found] { OnFound(run, found); }); },
            [&](const std::string& looking) {
                // Thins out the progress reports so that a fast walk does not flood the event
                // loop. Reports at 40, 120, 180 and 230 ms show the ones at 120 and 230: the clock
                // restarts at 120, and 180 is just 60 ms later.
                if (shown.elapsed() < kLookingInMs)
                    return;
                shown.restart();
                PostToUiThread(self, [this, run, looking] { OnLookingIn(run, looking); });
            });
        // Posted after the walk's last folder, because Finish counts the rows in the list.
        PostToUiThread(self, [this, run] { OnRunEnded(run); });
    });
}

void CFindFolderDlg::OnFound(uint64_t run, const std::string& folder)
{
    // A folder posted before a stop can arrive when the next search has already cleared the list;
    // the run number keeps it out.
    if (m_run.IsCurrent(run))
        m_pResults->addItem(FromBytes(folder));
}

void CFindFolderDlg::OnLookingIn(uint64_t run, const std::string& folder)
{
    if (m_run.IsCurrent(run))
        m_pStatus->setText(FromBytes(JoinPath(folder, "*")));
}

void CFindFolderDlg::OnRunEnded(uint64_t run)
{
    if (m_run.IsCurrent(run))
        Finish();
}

void CFindFolderDlg::StopSearch()
{
    // Ends the run in the dialog at once without waiting for the worker; folders found so far stay
    // listed. With no run open nothing is emitted, so reject can call this freely.
    if (m_run.IsRunning())
        Finish();
}

void CFindFolderDlg::Finish()
{
    // Comes before the signal, so that a listener of searchFinished can start another search
    // straight away.
    m_run.End();
    m_pStart->setEnabled(true);
    m_pStop->setEnabled(false);
    const int count = m_pResults->count();
    if (count > 0) {
        m_pStatus->setText(FormatCount(kMsgFoldersFound, count));
        // Gives GoToSelected a current item from the moment the folder button is enabled. With no
        // results the button stays disabled, as StartSearch left it.
        m_pResults->setCurrentRow(0);
        m_pFolder->setEnabled(true);
    } else {
        m_pStatus->setText(QString::fromUtf8(GetMessageText(kMsgNoFolderFound)));
    }
    emit searchFinished();
}

void CFindFolderDlg::GoToSelected()
{
    const QListWidgetItem* item = m_pResults->currentItem();
    // The button is disabled during a search, but a double click still arrives here, hence the
    // test for a running search.
    if (item && !m_run.IsRunning())
        emit goToFolder(item->text().toStdString(), m_strExtension);
}

void CFindFolderDlg::reject()
{
    // Escape and the window's close button both lead here. The dialog is hidden without calling
    // QDialog::reject, so no finished or rejected signal goes out and the results remain for the
    // next showing.
    StopSearch();
    hide();
    if (parentWidget())
        parentWidget()->activateWindow();
}

void CFindFolderDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from carrying on with the close itself; reject does the hiding.
    event->ignore();
    reject();
}
