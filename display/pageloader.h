// The documents of a page loaded on the worker pool and handed to the user-interface thread
// one by one, and the next page's documents loaded ahead in the background.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/drawdoc.h"

class QThreadPool;
class CLoadQueue;
struct tagLOADEVENT;

struct tagLOADREQUEST {
    int slot;          // the cell slot
    int index;         // the drawing-list entry
    std::string path;  // the file
    int paintWidth = 0;   // the cell's drawing area, painted ahead when the context has a painter
    int paintHeight = 0;
};

Q_DECLARE_METATYPE(std::shared_ptr<CDrawDoc>)

// Lives on the user-interface thread; every signal is emitted there. A document is created and
// loaded wholly on a worker with a copy of the context whose onLoading is replaced by the
// loadingFile signal and whose icon is deferred (bDeferIcon): the receiver supplies it. The
// context's picture source must be safe on workers (QImageReader decoding only) and outlive
// the loader.
class CPageLoader : public QObject {
    Q_OBJECT
public:
    explicit CPageLoader(QObject* parent = nullptr);
    // On a pool of the caller's (the tests'); the default is GetWorkerPool().
    explicit CPageLoader(QThreadPool& pool, QObject* parent = nullptr);
    // Drops what has not started and waits a bounded time for the loads that have: a worker
    // stuck in a read never holds the caller for good.
    ~CPageLoader() override;

    // Starts the documents of one page; returns its generation. Documents already prefetched
    // for the same path and context are delivered at once, before LoadPage returns: a receiver
    // compares docLoaded's generation with GetGeneration(), which already gives the new one,
    // not with a copy of the value LoadPage is about to return. The others are queued on the
    // worker pool. A page still loading is superseded: its documents never arrive, and its
    // pageFinished (cancelled) follows.
    uint64_t LoadPage(std::vector<tagLOADREQUEST> requests, const tagDOCCONTEXT& context);
    // Loads the next page in the background, after the current page's documents; replaces any
    // earlier prefetch (at most one page ahead).
    void Prefetch(std::vector<tagLOADREQUEST> requests, const tagDOCCONTEXT& context);
    // The folder, kind, sort, division or cell size changed: the prefetched documents are freed.
    void DropPrefetch();
    // The current page's documents not yet started are dropped; IsLoading is false at once and
    // pageFinished (cancelled) follows from the event loop. A load already running still
    // delivers its document under the same generation while it is the current one.
    void CancelPending();
    // The current page has documents to come.
    bool IsLoading() const { return m_bLoading; }
    // The generation of the last LoadPage; 0 before the first.
    uint64_t GetGeneration() const { return m_nGeneration; }
    // The next page's documents held in memory or loading.
    size_t GetPrefetchCount() const { return m_mapPrefetch.size(); }

signals:
    void docLoaded(uint64_t generation, int slot, std::shared_ptr<CDrawDoc> doc);
    void loadingFile(QString fileName);
    // Once per LoadPage, always from the event loop (never inside a call of the loader).
    void pageFinished(uint64_t generation, bool cancelled);

private:
    struct tagPREFETCHED {
        std::string path;
        std::shared_ptr<CDrawDoc> doc;  // null while loading
    };

    void SupersedePage();
    bool ClaimPrefetched(const tagLOADREQUEST& request, std::vector<std::pair<int, std::shared_ptr<CDrawDoc>>>& ready);
    void QueuePageItem(const tagLOADREQUEST& request, const std::shared_ptr<const tagDOCCONTEXT>& context);
    // Takes the results the workers handed back; posted to this object by name.
    Q_INVOKABLE void ApplyEvents();
    void ApplyEvent(tagLOADEVENT& event);
    void Deliver(int slot, std::shared_ptr<CDrawDoc> doc);
    void FinishPage(bool cancelled);

    std::shared_ptr<CLoadQueue> m_pQueue;
    uint64_t m_nGeneration = 0;
    uint64_t m_nNextId = 0;  // the last item id given
    bool m_bLoading = false;
    size_t m_nRemaining = 0;  // documents of the current page still to be delivered
    std::map<uint64_t, tagPREFETCHED> m_mapPrefetch;  // by item id
    std::shared_ptr<const tagDOCCONTEXT> m_pPrefetchContext;
    std::map<uint64_t, int> m_mapAwaited;  // prefetch items the current page took while running: their slots
};

// Whether two contexts load a file alike: every value but onLoading.
bool IsSameDocContext(const tagDOCCONTEXT& a, const tagDOCCONTEXT& b);
