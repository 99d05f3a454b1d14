// The dialog only shows and forwards: the query is made from its controls, the search and the
// narrowing run on a worker with SearchDrawings and EvaluateFiles, and each result comes back
// through the event loop tagged with its run, so a stopped run can never add to a newer one.
#include "browse/ui/findfiledlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

#include "browse/findrows.h"
#include "browse/findrules.h"
#include "browse/folderwalk.h"
#include "browse/textfold.h"
#include "browse/textindex.h"
#include "browse/ui/folderitem.h"
#include "browse/ui/lookinbox.h"
#include "display/workerpool.h"
#include "platform/desktopopen.h"
#include "resources/menus.h"
#include "resources/messages.h"

namespace {

// Builds the search window and runs one current search through it. StartSearch reads the controls
// into a tagFINDQUERY, takes a run number from m_run and hands the work to a worker; OnFound,
// OnLookingIn and OnRunEnded take the answers on the UI thread, and Finish closes the run whether
// it ended or was stopped. m_vecResults holds the results and every tree row stores its index
// there, so rows may be sorted freely, but the vector may only grow until the next search empties
// both.
constexpr const char* kDrawingExtensions[] = {"JWW", "JWC", "JWS", "JWK", "DXF", "SFC", "P21", kTextFindAllDrawings};
constexpr int kResultMenu = 186;
constexpr int kLookingInMs = 100;  // the status shows the folder searched at most this often
constexpr int kNameWidth = 200;  // drawing names on Linux are long; the location column takes the rest
constexpr int kTimeWidth = 90;
constexpr int kLocationWidth = 200;
constexpr int kItemWidth = 60;

QString FormatCount(int id, int count)
{
    // The message text is itself the printf format and must hold one int conversion; snprintf cuts
    // a result longer than 255 bytes.
    char text[256];
    std::snprintf(text, sizeof text, GetMessageText(id), count);
    return QString::fromUtf8(text);
}

std::string ToBytes(const QString& text)
{
    return text.toStdString();
}

void FillHistory(QComboBox* box, const std::vector<std::string>& history)
{
    // clear() empties the edit field and the first addItem makes its entry current, so what the
    // user typed is kept aside and put back at the end.
    const QString current = box->currentText();
    box->clear();
    for (const std::string& entry : history)
        box->addItem(FromBytes(entry));
    box->setEditText(current);
}

}  // namespace

CFindFileDlg::CFindFileDlg(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowTitle(QString::fromUtf8(kTextFindFileTitle));
    CreateControls();
    resize(QSize(600, 560).expandedTo(sizeHint()));
    // The button was checked before its toggled signal was connected, so the first state of the
    // mode controls has to be set by hand.
    UpdateModeControls();
}

void CFindFileDlg::CreateControls()
{
    m_pNew = new QRadioButton(QString::fromUtf8(kTextFindNew), this);
    m_pNarrow = new QRadioButton(QString::fromUtf8(kTextFindNarrow), this);
    m_pNew->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_pNew);
    modes->addButton(m_pNarrow);
    m_pLookIn = new QComboBox(this);
    m_pLookIn->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the drop-down: these entries come from
    // SetRoots, those of the name and text boxes from the histories.
    m_pLookIn->setInsertPolicy(QComboBox::NoInsert);
    m_pBrowse = new QPushButton(QString::fromUtf8(kTextFindBrowse), this);
    m_pSubFolders = new QCheckBox(QString::fromUtf8(kTextFindSubFolders), this);
    m_pName = new QComboBox(this);
    m_pName->setEditable(true);
    m_pName->setInsertPolicy(QComboBox::NoInsert);
    m_pExtension = new QComboBox(this);
    for (const char* extension : kDrawingExtensions)
        m_pExtension->addItem(QString::fromUtf8(extension));
    m_pText = new QComboBox(this);
    m_pText->setEditable(true);
    m_pText->setInsertPolicy(QComboBox::NoInsert);
    m_pDrawingTexts = new QCheckBox(QString::fromUtf8(kTextFindDrawingTexts), this);
    m_pStatus = new QLabel(this);
    // Folder names appear here, and a name holding markup characters must show as it is written.
    m_pStatus->setTextFormat(Qt::PlainText);
    // A label otherwise asks for the width of its whole text, and a long folder path would push
    // the dialog wider during a search.
    m_pStatus->setMinimumWidth(1);
    m_pStart = new QPushButton(QString::fromUtf8(kTextFindStart), this);
    m_pStart->setDefault(true);
    m_pStop = new QPushButton(QString::fromUtf8(kTextFindStop), this);
    m_pStop->setEnabled(false);

    m_pResults = new QTreeWidget(this);
    m_pResults->setRootIsDecorated(false);
    m_pResults->setUniformRowHeights(true);
    m_pResults->setHeaderLabels({QString::fromUtf8(kTextColumnName), QString::fromUtf8(kTextColumnModified),
                                 QString::fromUtf8(kTextColumnLocation)});
    m_pResults->setColumnWidth(0, kNameWidth);
    // The time is shown whole: the font here is wider than the one the 90 pixels were made for.
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + 2 * fontMetrics().averageCharWidth();
    m_pResults->setColumnWidth(1, std::max(kTimeWidth, timeWidth));
    m_pResults->setColumnWidth(2, kLocationWidth);
    m_pResults->setSortingEnabled(true);
    // Rows compare by their text, so a time written year first also sorts by date.
    m_pResults->sortByColumn(1, Qt::DescendingOrder);
    m_pResults->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pInfo = new QTreeWidget(this);
    m_pInfo->setRootIsDecorated(false);
    m_pInfo->setHeaderLabels({QString::fromUtf8(kTextColumnItem), QString::fromUtf8(kTextColumnContent)});
    m_pInfo->setColumnWidth(0, kItemWidth);
    m_pInfo->header()->setStretchLastSection(true);
    m_pOpen = new QPushButton(QString::fromUtf8(kTextFindOpen), this);
    m_pShow = new QPushButton(QString::fromUtf8(kTextFindShow), this);
    m_pOpen->setEnabled(false);
    m_pShow->setEnabled(false);

    // Names for the tests and for accessibility tools.
    m_pNew->setObjectName(QStringLiteral("new"));
    m_pNarrow->setObjectName(QStringLiteral("narrow"));
    m_pLookIn->setObjectName(QStringLiteral("lookIn"));
    m_pSubFolders->setObjectName(QStringLiteral("subFolders"));
    m_pName->setObjectName(QStringLiteral("name"));
    m_pExtension->setObjectName(QStringLiteral("extension"));
    m_pText->setObjectName(QStringLiteral("text"));
    m_pDrawingTexts->setObjectName(QStringLiteral("drawingTexts"));
    m_pStatus->setObjectName(QStringLiteral("status"));
    m_pStart->setObjectName(QStringLiteral("start"));
    m_pStop->setObjectName(QStringLiteral("stop"));
    m_pShow->setObjectName(QStringLiteral("show"));

    auto* grid = new QGridLayout;
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_pNew);
    modeRow->addWidget(m_pNarrow);
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 0, 0, 1, 4);
    auto* lookInLabel = new QLabel(QString::fromUtf8(kTextFindLookIn), this);
    lookInLabel->setBuddy(m_pLookIn);
    grid->addWidget(lookInLabel, 1, 0);
    grid->addWidget(m_pLookIn, 1, 1, 1, 2);
    grid->addWidget(m_pBrowse, 1, 3);
    grid->addWidget(m_pSubFolders, 2, 1, 1, 3);
    auto* nameLabel = new QLabel(QString::fromUtf8(kTextFindFileName), this);
    nameLabel->setBuddy(m_pName);
    grid->addWidget(nameLabel, 3, 0);
    grid->addWidget(m_pName, 3, 1);
    auto* extensionLabel = new QLabel(QString::fromUtf8(kTextFindExtension), this);
    extensionLabel->setBuddy(m_pExtension);
    grid->addWidget(extensionLabel, 3, 2, Qt::AlignRight);
    grid->addWidget(m_pExtension, 3, 3);
    auto* textLabel = new QLabel(QString::fromUtf8(kTextFindText), this);
    textLabel->setBuddy(m_pText);
    grid->addWidget(textLabel, 4, 0);
    grid->addWidget(m_pText, 4, 1, 1, 3);
    grid->addWidget(m_pDrawingTexts, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(m_pStatus, 1);
    runRow->addWidget(m_pStart);
    runRow->addWidget(m_pStop);
    auto* resultButtons = new QHBoxLayout;
    resultButtons->addStretch(1);
    resultButtons->addWidget(m_pOpen);
    resultButtons->addWidget(m_pShow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(runRow);
    // The two lists share the height 3 to 2: of 500 pixels the results get about 300 and the
    // information about 200.
    layout->addWidget(m_pResults, 3);
    layout->addWidget(m_pInfo, 2);
    layout->addLayout(resultButtons);

    // The two modes exclude each other, so this one signal reports a change in either direction.
    connect(m_pNew, &QRadioButton::toggled, this, &CFindFileDlg::UpdateModeControls);
    connect(m_pBrowse, &QPushButton::clicked, this, &CFindFileDlg::Browse);
    connect(m_pStart, &QPushButton::clicked, this, &CFindFileDlg::StartSearch);
    connect(m_pStop, &QPushButton::clicked, this, &CFindFileDlg::StopSearch);
    connect(m_pResults, &QTreeWidget::currentItemChanged, this, &CFindFileDlg::OnResultChanged);
    connect(m_pResults, &QTreeWidget::itemDoubleClicked, this, &CFindFileDlg::ShowResult);
    connect(m_pResults, &QTreeWidget::customContextMenuRequested, this, &CFindFileDlg::ShowResultMenu);
    connect(m_pOpen, &QPushButton::clicked, this, &CFindFileDlg::OpenResult);
    connect(m_pShow, &QPushButton::clicked, this, &CFindFileDlg::ShowResult);
}

void CFindFileDlg::SetRoots(const std::vector<std::string>& roots)
{
    FillLookInBox(*m_pLookIn, roots);
}

void CFindFileDlg::SetHistories(const std::vector<std::string>& names, const std::vector<std::string>& texts)
{
    m_vecNames = names;
    m_vecTexts = texts;
    FillHistory(m_pName, m_vecNames);
    FillHistory(m_pText, m_vecTexts);
    // The boxes start empty whatever stood in them before; the old entries are offered in the
    // drop-downs only.
    m_pName->setEditText(QString());
    m_pText->setEditText(QString());
}

void CFindFileDlg::SetSearchSettings(bool showHidden, std::vector<std::string> textExtensions)
{
    // Both values are copied into the query by ReadQuery, so a change counts from the next search
    // and leaves a running one alone.
    m_bShowHidden = showHidden;
    m_vecTextExtensions = std::move(textExtensions);
}

void CFindFileDlg::Fill(const std::string& folder, const std::string& extension)
{
    m_pNew->setChecked(true);
    // setChecked sends toggled only when the state changes, so the controls are updated here for
    // the case that the button was already on.
    UpdateModeControls();
    // Index 0 stays when no entry matches: "dxf" gives 4, an extension that is not listed gives 0.
    int index = 0;
    for (int i = 0; i < m_pExtension->count(); ++i)
        if (m_pExtension->itemText(i).compare(FromBytes(extension), Qt::CaseInsensitive) == 0)
            index = i;
    m_pExtension->setCurrentIndex(index);
    m_pLookIn->setEditText(FromBytes(NormaliseLookIn(folder)));
    // While results are listed, the status that belongs to them is kept.
    if (m_vecResults.empty())
        SetStatus(QString());
    // What a user types first is the name to find.
    m_pName->setFocus();
    m_pName->lineEdit()->selectAll();
}

// The narrowing search filters the last result, so where and what kind to look at stay as they were.
void CFindFileDlg::UpdateModeControls()
{
    const bool fresh = m_pNew->isChecked();
    m_pLookIn->setEnabled(fresh);
    m_pBrowse->setEnabled(fresh);
    m_pSubFolders->setEnabled(fresh);
    m_pExtension->setEnabled(fresh);
    // Narrowing needs a last result to filter. The button also stays enabled while it is checked,
    // so that this call never greys out the chosen mode.
    m_pNarrow->setEnabled(!m_vecResults.empty() || m_pNarrow->isChecked());
}

void CFindFileDlg::Browse()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString::fromUtf8(kTextFindLookIn), m_pLookIn->currentText());
    // A cancelled folder dialog returns an empty string, and the box keeps its text.
    if (!folder.isEmpty())
        m_pLookIn->setEditText(folder);
}

bool CFindFileDlg::ReadQuery(tagFINDQUERY& query)
{
    query.folder = NormaliseLookIn(ToBytes(m_pLookIn->currentText()));
    // Refused before the histories are touched, so a start without a folder adds nothing to them.
    if (query.folder.empty()) {
        m_pLookIn->setFocus();
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(GetMessageText(kMsgNoLookIn)));
        return false;
    }
    const std::string name = ToBytes(m_pName->currentText());
    const std::string text = ToBytes(m_pText->currentText());
    PushFindHistory(m_vecNames, name);
    PushFindHistory(m_vecTexts, text);
    // Refilling keeps the edit text, so the boxes still show the search that is about to run.
    FillHistory(m_pName, m_vecNames);
    FillHistory(m_pText, m_vecTexts);
    emit historiesChanged(m_vecNames, m_vecTexts);
    query.extensions = ExpandDrawingExtension(ToBytes(m_pExtension->currentText()));
    query.bSubFolders = m_pSubFolders->isChecked();
    query.bShowHidden = m_bShowHidden;
    // The filters are folded while the histories above keep the text as it was typed.
    query.nameFilter = FoldText(name);
    query.textFilter = FoldText(text);
    query.bDrawingTexts = m_pDrawingTexts->isChecked();
    query.textExtensions = m_vecTextExtensions;
    return true;
}

void CFindFileDlg::StartSearch()
{
    // The disabled start button is not enough, as this method is public and can be called during a
    // run.
    if (m_run.IsRunning())
        return;
    tagFINDQUERY query;
    if (!ReadQuery(query))
        return;
    const bool narrowing = m_pNarrow->isChecked();
    std::vector<tagFINDRESULT> previous;
    // The last result must be taken out before the list is emptied below, or narrowing would have
    // nothing to filter.
    if (narrowing)
        previous = std::move(m_vecResults);
    m_vecResults.clear();
    m_pResults->clear();
    m_pInfo->clear();
    // The selection is an index into the vector just emptied, so it has to be reset with it.
    m_nSelected = -1;
    m_pStart->setEnabled(false);
    m_pOpen->setEnabled(false);
    m_pShow->setEnabled(false);
    m_pStop->setEnabled(true);
    const uint64_t run = m_run.Start();
    // Narrowing without a filter keeps everything, so the old result is listed again without a
    // worker. Finish then runs inside this call, and searchFinished is sent before StartSearch
    // returns.
    if (narrowing && query.nameFilter.empty() && query.textFilter.empty()) {
        m_vecResults = std::move(previous);
        for (int i = 0; i < static_cast<int>(m_vecResults.size()); ++i)
            AddResultRow(i);
        Finish();
        return;
    }
    // Only a full search reports the folders it visits; narrowing gets one fixed status for the
    // whole run.
    if (narrowing)
        SetStatus(QString::fromUtf8(kTextFindNarrowing));
    QPointer<QObject> self(this);
    // The worker has its own query, previous result and index path, and touches no member of the
    // dialog itself: "this" is used only inside the calls posted to the UI thread. Keep it so,
    // since the user can change the controls or start another run meanwhile.
    StartOnWorkers([self, this, run, query, narrowing, previous = std::move(previous), cancel = m_run.GetCancelFlag(),
                    indexPath = m_strIndexPath]() {
        const FFoundFile found = [self, this, run](tagFINDRESULT&& result) {
            // The lambda is mutable because a captured value is const otherwise, and std::move
            // would then copy the result with its matches.
            PostToUiThread(self, [this, run, result = std::move(result)]() mutable { OnFound(run, std::move(result)); });
        };
        if (narrowing) {
            EvaluateFiles(previous, query, *cancel, found, GetWorkerPool());
        } else {
            QElapsedTimer shown;
            shown.start();
            const FLookingIn lookingIn = [&](const std::string& folder) {
                // The timer starts with the search and restarts at each folder shown. For folders
                // reported at 30, 90, 120, 150 and 230 ms, only those at 120 and 230 reach the
                // status.
                if (shown.elapsed() < kLookingInMs)
                    return;
                shown.restart();
                PostToUiThread(self, [this, run, folder] { OnLookingIn(run, folder); });
            };
            // Stays null without an index path or when the index cannot answer this query;
            // SearchDrawings then gets no index. It is created here, on the worker, so that
            // opening it does not hold up the window.
            std::unique_ptr<CTextIndex> index;
            if (!indexPath.empty() && CTextIndex::CanAnswer(query)) {
                index = std::make_unique<CTextIndex>(indexPath);
                PostToUiThread(self, [this, run] {
                    if (m_run.IsCurrent(run))
                        SetStatus(QString::fromUtf8(kTextFindIndexing));
                });
            }
            SearchDrawings(query, index.get(), *cancel, found, lookingIn, GetWorkerPool());
        }
        // Posted after the search call has returned, so it queues behind the results posted before
        // it; Finish must not end the run while some of them are still waiting.
        PostToUiThread(self, [this, run] { OnRunEnded(run); });
    });
}

void CFindFileDlg::OnFound(uint64_t run, tagFINDRESULT result)
{
    // A stopped run may still have results in the event queue; they are dropped here.
    if (!m_run.IsCurrent(run))
        return;
    m_vecResults.push_back(std::move(result));
    AddResultRow(static_cast<int>(m_vecResults.size()) - 1);
}

void CFindFileDlg::OnLookingIn(uint64_t run, const std::string& folder)
{
    if (m_run.IsCurrent(run))
        SetStatus(FromBytes(JoinPath(folder, "*")));
}

void CFindFileDlg::OnRunEnded(uint64_t run)
{
    // The end notice of a stopped run is ignored, so it can neither finish that run twice nor
    // close a newer one.
    if (m_run.IsCurrent(run))
        Finish();
}

void CFindFileDlg::StopSearch()
{
    // Nothing waits for the worker: Finish ends the run at once and later answers fail the run
    // check. Without a run nothing happens, so closing an idle dialog sends no searchFinished.
    if (m_run.IsRunning())
        Finish();
}

// Also the stop button's work: what was found so far stays listed.
void CFindFileDlg::Finish()
{
    m_run.End();
    m_pStart->setEnabled(true);
    m_pStop->setEnabled(false);
    const int count = static_cast<int>(m_vecResults.size());
    SetStatus(count > 0 ? FormatCount(kMsgFilesFound, count) : QString::fromUtf8(GetMessageText(kMsgNoFileFound)));
    // An empty result leaves nothing to narrow, so the mode goes back to a new search.
    if (count == 0 && m_pNarrow->isChecked())
        m_pNew->setChecked(true);
    // Needed even when the mode did not change, because the number of results decides whether
    // narrowing is offered.
    UpdateModeControls();
    // Column and direction are read from the header, so an order the user clicked during the
    // search is kept.
    m_pResults->sortItems(m_pResults->sortColumn(), m_pResults->header()->sortIndicatorOrder());
    // Sent last, when the run is over and the buttons and rows are settled, so a slot may read the
    // results or start another search.
    emit searchFinished();
}

void CFindFileDlg::AddResultRow(int index)
{
    const tagRESULTROW row = BuildResultRow(m_vecResults[static_cast<size_t>(index)]);
    auto* item = new QTreeWidgetItem({FromBytes(row.name), FromBytes(row.modified), FromBytes(row.location)});
    // Sorting moves rows but not vector entries: result 5 may stand in the top row and still gives
    // back 5. The tree owns the item and deletes it in clear().
    item->setData(0, Qt::UserRole, index);
    m_pResults->addTopLevelItem(item);
}

// A result is chosen only once the search is over, as the list is still growing before.
void CFindFileDlg::OnResultChanged()
{
    const QTreeWidgetItem* item = m_pResults->currentItem();
    m_pInfo->clear();
    m_nSelected = item ? item->data(0, Qt::UserRole).toInt() : -1;
    // With no current item the index is -1, which fails this test and leaves both buttons disabled
    // and the information empty.
    const bool chosen = m_nSelected >= 0 && m_nSelected < static_cast<int>(m_vecResults.size());
    m_pOpen->setEnabled(chosen);
    m_pShow->setEnabled(chosen);
    if (!chosen)
        return;
    for (const auto& [label, content] : BuildResultInfoRows(m_vecResults[static_cast<size_t>(m_nSelected)]))
        m_pInfo->addTopLevelItem(new QTreeWidgetItem({QString::fromUtf8(label), FromBytes(content)}));
}

void CFindFileDlg::OpenResult()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_vecResults.size()))
        return;
    if (!OpenWithDesktop(m_vecResults[static_cast<size_t>(m_nSelected)].path))
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(GetMessageText(kMsgOpenFailed)));
}

void CFindFileDlg::ShowResult()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_vecResults.size()))
        return;
    const tagFINDRESULT& result = m_vecResults[static_cast<size_t>(m_nSelected)];
    // The signal takes its arguments by value, so a slot that starts a new search, which empties
    // m_vecResults, does not lose them.
    emit showDrawing(result.path, result.matches.empty() ? tagTEXTMATCH() : result.matches.front());
}

void CFindFileDlg::ShowResultMenu(const QPoint& at)
{
    // A click below the last row opens no menu. The commands act on m_nSelected, not on the item
    // found here.
    if (!m_pResults->itemAt(at))
        return;
    const tabMENU* resource = FindPopupMenu(kResultMenu);
    if (!resource)
        return;
    // Its two commands are the dialog's own buttons, not commands of the main window.
    QMenu menu(this);
    // Entries of the resource with any other id are left out of the menu.
    for (const tabMENUITEM& item : resource->items) {
        if (item.id == kIdFindResultOpen)
            menu.addAction(QString::fromUtf8(item.text), this, &CFindFileDlg::OpenResult);
        else if (item.id == kIdFindResultShow)
            menu.addAction(QString::fromUtf8(item.text), this, &CFindFileDlg::ShowResult);
    }
    // The position is relative to the viewport, not to the tree with its header. exec returns only
    // when the menu has closed, so the menu can live on the stack.
    menu.exec(m_pResults->viewport()->mapToGlobal(at));
}

void CFindFileDlg::SetStatus(const QString& text)
{
    m_pStatus->setText(text);
}

void CFindFileDlg::reject()
{
    // Escape and the window's close button both end here. The search is stopped first, and the
    // dialog is only hidden, without QDialog::reject, so its results and settings are there when
    // it is shown again.
    StopSearch();
    hide();
    if (parentWidget())
        parentWidget()->activateWindow();
}

void CFindFileDlg::closeEvent(QCloseEvent* event)
{
    // reject does the hiding, so Qt must not go on to close the window itself.
    event->ignore();
    reject();
}
