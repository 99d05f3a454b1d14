// Drops onto the folder tree: file URIs from the desktop's file manager or from our own list,
// the effect by device and keys, and the copy or move on a worker whose overwrite questions are
// asked on the user-interface thread.
#include <QApplication>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTreeWidget>

#include "browse/ui/folderitem.h"
#include "browse/ui/folderview.h"
#include "browse/ui/folderwatcher.h"
#include "browse/ui/overwritequestion.h"
#include "display/workerpool.h"
#include "platform/fileoperations.h"
#include "resources/messages.h"

namespace {

// Drag events caught by the event filter on the tree's viewport drive the whole path. DragEnter
// parses the sources into m_vecDragSources, each later step weighs that list against the item
// under the pointer, and an accepted Drop hands it to DropFiles. DropFiles counts the drop as
// running and starts a worker, whose result comes back to OnDropFinished, where the count is
// lowered, errors are shown and a network target is read again.
constexpr int kMaxErrorLines = 20;

}  // namespace

// Keys arrive at the tree itself but drag events at its viewport, so both objects are told apart
// here. Returning true keeps the tree's own handling from running; Tab with a modifier still
// reaches it.
bool CFolderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        emit tabPressed();
        return true;
    }
    if (watched == m_pTree->viewport())
        return OnDragEvent(event);
    return QWidget::eventFilter(watched, event);
}

bool CFolderView::OnDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        const QByteArray list = enter->mimeData()->data(QStringLiteral("text/uri-list"));
        m_vecDragSources = ParseFileUriList(std::string_view(list.constData(), static_cast<size_t>(list.size())));
        // QDragEnterEvent derives from QDragMoveEvent, so the entering position can be answered by
        // the same code as a move.
        [[fallthrough]];
    }
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        QTreeWidgetItem* item = m_pTree->itemAt(move->position().toPoint());
        const EDropEffect effect = GetDropEffect(item, move->modifiers());
        SetDropHighlight(effect == EDropEffect::None ? nullptr : item);
        if (effect == EDropEffect::None) {
            move->ignore();
            return true;
        }
        // Scrolls up one row when the pointer is on the topmost visible item: a row whose top is
        // at 0 or -4 brings its predecessor into view.
        if (QTreeWidgetItem* above = m_pTree->itemAbove(item); above && m_pTree->visualItemRect(item).top() <= 0)
            m_pTree->scrollToItem(above);
        move->setDropAction(effect == EDropEffect::Move ? Qt::MoveAction : Qt::CopyAction);
        move->accept();
        return true;
    }
    case QEvent::DragLeave:
        m_vecDragSources.clear();
        SetDropHighlight(nullptr);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        SetDropHighlight(nullptr);
        QTreeWidgetItem* item = m_pTree->itemAt(drop->position().toPoint());
        // Worked out anew, since the modifier keys may have changed after the last move; it must
        // run before the exchange below empties the source list.
        const EDropEffect effect = GetDropEffect(item, drop->modifiers());
        if (effect == EDropEffect::None) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(effect == EDropEffect::Move ? Qt::MoveAction : Qt::CopyAction);
        drop->accept();
        DropFiles(std::exchange(m_vecDragSources, {}), GetItemPath(item), effect);
        return true;
    }
    default:
        return false;
    }
}

// A network target counts as another device without a look at it: a stat there could hang.
EDropEffect CFolderView::GetDropEffect(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) const
{
    const std::string target = GetItemPath(item);
    // The test for an empty list also guards the front() below.
    if (target.empty() || m_vecDragSources.empty() || IsDropRefused(m_vecDragSources, target))
        return EDropEffect::None;
    // The first source stands for the whole list.
    const bool same = !IsNetworkFolder(target) && IsSameDevice(m_vecDragSources.front(), target);
    return DecideDropEffect(same, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
}

void CFolderView::SetDropHighlight(QTreeWidgetItem* item)
{
    // Moves within one row end here, without touching the item again.
    if (item == m_pDropItem)
        return;
    if (m_pDropItem) {
        // An invalid QVariant takes the role's override away, so the row is drawn in the tree's
        // colours again.
        m_pDropItem->setData(0, Qt::BackgroundRole, QVariant());
        m_pDropItem->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_pDropItem = item;
    if (item) {
        item->setBackground(0, palette().highlight());
        item->setForeground(0, palette().highlightedText());
    }
}

void CFolderView::DropFiles(std::vector<std::string> sources, const std::string& target, EDropEffect effect)
{
    // Callers need not have gone through GetDropEffect, so the refusal is tested here too; a
    // refused call ends without dropFinished.
    if (effect == EDropEffect::None || IsDropRefused(sources, target))
        return;
    ++m_nDropsRunning;
    QPointer<QObject> self(this);
    QPointer<QWidget> parent(this);
    const EFileOperation operation = effect == EDropEffect::Move ? EFileOperation::Move : EFileOperation::Copy;
    // The lambda owns its list and its copy of target, because the work can outlast this call.
    StartOnWorkers([self, parent, sources = std::move(sources), target, operation] {
        const tagFILEOPRESULT result = CopyOrMoveFiles(
            operation, sources, target, [parent](const std::string& path) { return AskOverwriteFromWorker(parent, path); });
        PostToUiThread(self, [self, target, result] {
            static_cast<CFolderView*>(self.data())->OnDropFinished(target, result.done, result.errors);
        });
    });
}

void CFolderView::OnDropFinished(const std::string& target, int done, const std::vector<std::string>& errors)
{
    // Lowered before the message box, whose event loop would otherwise run with the drop still
    // counted.
    --m_nDropsRunning;
    if (!errors.empty()) {
        QStringList lines;
        // With 25 errors the box shows 20 lines and then "...".
        for (size_t i = 0; i < errors.size() && i < static_cast<size_t>(kMaxErrorLines); ++i)
            lines << FromBytes(errors[i]);
        if (errors.size() > static_cast<size_t>(kMaxErrorLines))
            lines << QStringLiteral("...");
        QMessageBox::warning(this, QString::fromUtf8(kTextDropFailedTitle), lines.join(QLatin1Char('\n')));
    }
    // Network folders send no change notification: read the target (and the list) here.
    if (QTreeWidgetItem* item = FindItem(target); item && IsNetworkFolder(target))
        RequestListing(item);
    if (IsNetworkFolder(target) && target == m_strCurrent)
        emit currentFolderChanged();
    emit dropFinished(done, static_cast<int>(errors.size()));
}
