// The load queue's runners: each takes items until none is left, loads each document wholly on
// its worker, and hands it back under the lock.
#include "display/loadqueue.h"

#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <utility>

#include "display/workerpool.h"

namespace {

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CLoadQueue::CLoadQueue(QThreadPool& pool, int maxRunners, std::function<void()> notify)
    : m_pool(pool), m_nMaxRunners(std::max(1, maxRunners)), m_fnNotify(std::move(notify))
{
}

void CLoadQueue::Push(tagLOADITEM item)
{
    std::unique_lock lock(m_mutex);
    if (m_bClosed)
        return;
    (item.bPrefetch ? m_dequePrefetch : m_dequePage).push_back(std::move(item));
    StartRunners(lock);
}

void CLoadQueue::StartRunners(std::unique_lock<std::mutex>& lock)
{
    // A runner that has not taken its item yet will take one of the queued ones.
    const int queued = static_cast<int>(m_dequePage.size() + m_dequePrefetch.size());
    int start = 0;
    while (m_nRunners < m_nMaxRunners && m_nRunners - m_nBusy < queued) {
        ++m_nRunners;
        ++start;
    }
    lock.unlock();
    // Handed to the pool outside the lock: the pool has its own.
    for (int i = 0; i < start; ++i)
        StartOnWorkers([self = shared_from_this()] { self->Run(); }, m_pool);
}

void CLoadQueue::DropQueued(bool prefetch)
{
    std::lock_guard lock(m_mutex);
    (prefetch ? m_dequePrefetch : m_dequePage).clear();
}

bool CLoadQueue::TakeQueued(uint64_t id, tagLOADITEM& item)
{
    std::lock_guard lock(m_mutex);
    for (std::deque<tagLOADITEM>* queue : {&m_dequePrefetch, &m_dequePage}) {
        const auto found = std::find_if(queue->begin(), queue->end(), [id](const tagLOADITEM& i) { return i.id == id; });
        if (found != queue->end()) {
            item = std::move(*found);
            queue->erase(found);
            return true;
        }
    }
    return false;
}

std::vector<tagLOADEVENT> CLoadQueue::TakeEvents()
{
    std::lock_guard lock(m_mutex);
    m_bNotified = false;
    return std::exchange(m_vecEvents, {});
}

void CLoadQueue::Close()
{
    std::lock_guard lock(m_mutex);
    m_bClosed = true;
    m_dequePage.clear();
    m_dequePrefetch.clear();
    m_vecEvents.clear();
}

bool CLoadQueue::WaitIdle(int msecs)
{
    std::unique_lock lock(m_mutex);
    return m_cvIdle.wait_for(lock, std::chrono::milliseconds(msecs), [this] { return m_nBusy == 0; });
}

void CLoadQueue::Run()
{
    tagLOADITEM item;
    while (TakeNext(item))
        Load(item);
}

bool CLoadQueue::TakeNext(tagLOADITEM& item)
{
    std::lock_guard lock(m_mutex);
    std::deque<tagLOADITEM>& queue = m_dequePage.empty() ? m_dequePrefetch : m_dequePage;
    if (m_bClosed || queue.empty()) {
        --m_nRunners;
        return false;
    }
    item = std::move(queue.front());
    queue.pop_front();
    ++m_nBusy;
    return true;
}

void CLoadQueue::Load(const tagLOADITEM& item)
{
    tagDOCCONTEXT context = *item.context;
    if (!item.bPrefetch) {
        // The progress label names the file as the load starts. The document keeps this
        // callback after its one load, so it holds the queue only weakly.
        context.onLoading = [weak = weak_from_this(), id = item.id, ticket = item.ticket](const std::string& name) {
            if (const auto queue = weak.lock()) {
                std::lock_guard lock(queue->m_mutex);
                queue->PostLocked({id, ticket, false, -1, name, nullptr});
            }
        };
    }
    auto doc = std::make_shared<CDrawDoc>(std::move(context));
    doc->Load(item.path);
    PaintAhead(item, *doc);
    std::lock_guard lock(m_mutex);
    PostLocked({item.id, item.ticket, item.bPrefetch, item.slot, FileNameOf(item.path), std::move(doc)});
    --m_nBusy;
    m_cvIdle.notify_all();
}

// A document that waits for its icon is painted when the icon comes, on the user-interface thread.
void CLoadQueue::PaintAhead(const tagLOADITEM& item, CDrawDoc& doc)
{
    const tagDOCCONTEXT& context = *item.context;
    if (!context.painter || item.paintWidth < 1 || item.paintHeight < 1 || !doc.GetIconType().empty())
        return;
    tagPAINTEDCONTENT painted;
    painted.picture = context.painter->PaintContent(doc, item.paintWidth, item.paintHeight, context.paintRatio,
                                                    context.clrBackground, context.bAntialias);
    painted.width = item.paintWidth;
    painted.height = item.paintHeight;
    painted.ratio = context.paintRatio;
    doc.SetPaintedContent(std::move(painted));
}

void CLoadQueue::PostLocked(tagLOADEVENT event)
{
    if (m_bClosed)
        return;
    m_vecEvents.push_back(std::move(event));
    if (!m_bNotified) {
        m_bNotified = true;
        m_fnNotify();
    }
}
