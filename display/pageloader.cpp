// The page loader: which documents are queued, taken from the prefetch or awaited, and which
// results reach the receiver under which generation.
#include "display/pageloader.h"

#include <QMetaObject>
#include <QThreadPool>
#include <algorithm>
#include <utility>

#include "display/loadqueue.h"
#include "display/workerpool.h"

namespace {

// A loader that leaves its page waits this long for the loads that have started; a longer one
// is a read stuck on a dead mount, and is left to end on its own.
constexpr int kShutdownWaitMs = 2000;

// Qt's parallel image work from the user-interface thread fans out into the worker pool, so one
// of its threads is left to it: the loads never hold every thread the UI's scaling waits for.
int RunnerLimit(const QThreadPool& pool)
{
    return std::max(1, pool.maxThreadCount() - 1);
}

std::shared_ptr<const tagDOCCONTEXT> WorkerContext(const tagDOCCONTEXT& context)
{
    auto copy = std::make_shared<tagDOCCONTEXT>(context);
    copy->onLoading = nullptr;
    copy->bDeferIcon = true;
    return copy;
}

}  // namespace

bool IsSameDocContext(const tagDOCCONTEXT& a, const tagDOCCONTEXT& b)
{
    // A field added to the context must be compared here, or a prefetched document made under
    // the old value would be shown under the new one.
    static_assert(sizeof(tagDOCCONTEXT) == 160, "tagDOCCONTEXT changed: compare the new field here");
    return a.thumbSize == b.thumbSize && a.cellHeight == b.cellHeight && a.cellsPerPage == b.cellsPerPage &&
           a.bSingleKind == b.bSingleKind && a.bDwgLibrary == b.bDwgLibrary && a.clrBackground == b.clrBackground &&
           a.bShowAllLayers == b.bShowAllLayers && a.bFitToContent == b.bFitToContent && a.dwgView == b.dwgView &&
           a.dwgCom == b.dwgCom && a.dwfCom == b.dwfCom && a.textExtensions == b.textExtensions &&
           a.pictures == b.pictures && a.bDeferIcon == b.bDeferIcon && a.painter == b.painter &&
           a.paintRatio == b.paintRatio && a.bAntialias == b.bAntialias && a.pluginSet == b.pluginSet &&
           a.cadLibrary == b.cadLibrary;
}

CPageLoader::CPageLoader(QObject* parent) : CPageLoader(GetWorkerPool(), parent)
{
}

CPageLoader::CPageLoader(QThreadPool& pool, QObject* parent) : QObject(parent)
{
    qRegisterMetaType<std::shared_ptr<CDrawDoc>>();
    // Called on a worker under the queue's lock, which Close takes before this object goes:
    // the post never outlives it, and a posted event dies with it. By name, so that nothing
    // of ours crosses the thread inside Qt's event, where ThreadSanitizer cannot follow it.
    m_pQueue = std::make_shared<CLoadQueue>(pool, RunnerLimit(pool), [this] {
        QMetaObject::invokeMethod(this, "ApplyEvents", Qt::QueuedConnection);
    });
}

CPageLoader::~CPageLoader()
{
    m_pQueue->Close();
    m_pQueue->WaitIdle(kShutdownWaitMs);
}

uint64_t CPageLoader::LoadPage(std::vector<tagLOADREQUEST> requests, const tagDOCCONTEXT& context)
{
    SupersedePage();
    // Results already back count as prefetched; the superseded page's are dropped.
    ApplyEvents();
    if (m_pPrefetchContext && !IsSameDocContext(*m_pPrefetchContext, *WorkerContext(context)))
        DropPrefetch();
    const uint64_t generation = m_nGeneration;
    m_bLoading = true;
    m_nRemaining = requests.size();
    const auto shared = WorkerContext(context);
    std::vector<std::pair<int, std::shared_ptr<CDrawDoc>>> ready;
    for (const tagLOADREQUEST& request : requests)
        if (!ClaimPrefetched(request, ready))
            QueuePageItem(request, shared);
    for (auto& [slot, doc] : ready) {
        // A receiver may start another page from its slot.
        if (m_nGeneration != generation)
            return generation;
        Deliver(slot, std::move(doc));
    }
    if (m_nGeneration == generation && m_bLoading && m_nRemaining == 0)
        FinishPage(false);
    return generation;
}

void CPageLoader::SupersedePage()
{
    m_pQueue->DropQueued(false);
    m_mapAwaited.clear();
    if (m_bLoading)
        FinishPage(true);
    ++m_nGeneration;
}

// A request the prefetch has: handed over at once when loaded, moved to the page's queue when
// not started, and awaited when running. False when the prefetch does not have it.
bool CPageLoader::ClaimPrefetched(const tagLOADREQUEST& request,
                                  std::vector<std::pair<int, std::shared_ptr<CDrawDoc>>>& ready)
{
    const auto found = std::find_if(m_mapPrefetch.begin(), m_mapPrefetch.end(),
                                    [&request](const auto& entry) { return entry.second.path == request.path; });
    if (found == m_mapPrefetch.end())
        return false;
    const uint64_t id = found->first;
    tagLOADITEM item;
    if (found->second.doc) {
        ready.emplace_back(request.slot, std::move(found->second.doc));
    } else if (m_pQueue->TakeQueued(id, item)) {
        item.ticket = m_nGeneration;
        item.bPrefetch = false;
        item.slot = request.slot;
        m_pQueue->Push(std::move(item));
    } else {
        m_mapAwaited[id] = request.slot;
    }
    m_mapPrefetch.erase(found);
    return true;
}

void CPageLoader::QueuePageItem(const tagLOADREQUEST& request, const std::shared_ptr<const tagDOCCONTEXT>& context)
{
    m_pQueue->Push(
        {++m_nNextId, m_nGeneration, false, request.slot, request.path, context, request.paintWidth, request.paintHeight});
}

void CPageLoader::Prefetch(std::vector<tagLOADREQUEST> requests, const tagDOCCONTEXT& context)
{
    DropPrefetch();
    m_pPrefetchContext = WorkerContext(context);
    for (tagLOADREQUEST& request : requests) {
        const uint64_t id = ++m_nNextId;
        m_mapPrefetch[id] = {request.path, nullptr};
        m_pQueue->Push({id, 0, true, request.slot, std::move(request.path), m_pPrefetchContext, request.paintWidth,
                        request.paintHeight});
    }
}

void CPageLoader::DropPrefetch()
{
    // Loads already running end on their own; their results find no entry and are freed.
    m_pQueue->DropQueued(true);
    m_mapPrefetch.clear();
    m_pPrefetchContext.reset();
}

void CPageLoader::CancelPending()
{
    if (!m_bLoading)
        return;
    m_pQueue->DropQueued(false);
    FinishPage(true);
}

void CPageLoader::ApplyEvents()
{
    // Taken whole first: a receiver's slot may call back into the loader.
    std::vector<tagLOADEVENT> events = m_pQueue->TakeEvents();
    for (tagLOADEVENT& event : events)
        ApplyEvent(event);
}

void CPageLoader::ApplyEvent(tagLOADEVENT& event)
{
    if (!event.doc) {
        if (!event.bPrefetch && event.ticket == m_nGeneration && m_bLoading)
            emit loadingFile(QString::fromStdString(event.fileName));
        return;
    }
    if (const auto awaited = m_mapAwaited.find(event.id); awaited != m_mapAwaited.end()) {
        const int slot = awaited->second;
        m_mapAwaited.erase(awaited);
        Deliver(slot, std::move(event.doc));
    } else if (event.bPrefetch) {
        if (const auto entry = m_mapPrefetch.find(event.id); entry != m_mapPrefetch.end())
            entry->second.doc = std::move(event.doc);
    } else if (event.ticket == m_nGeneration) {
        Deliver(event.slot, std::move(event.doc));
    }
}

void CPageLoader::Deliver(int slot, std::shared_ptr<CDrawDoc> doc)
{
    const uint64_t generation = m_nGeneration;
    const bool counted = m_bLoading;
    emit docLoaded(generation, slot, std::move(doc));
    if (counted && m_bLoading && m_nGeneration == generation && m_nRemaining > 0 && --m_nRemaining == 0)
        FinishPage(false);
}

void CPageLoader::FinishPage(bool cancelled)
{
    m_bLoading = false;
    const uint64_t generation = m_nGeneration;
    QMetaObject::invokeMethod(this, [this, generation, cancelled] { emit pageFinished(generation, cancelled); },
                              Qt::QueuedConnection);
}
