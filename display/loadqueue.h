// The documents waiting for a worker and the results handed back, shared by the page loader on
// the user-interface thread and its runners on the worker pool. Every hand-over between the two
// sides goes through the queue's one mutex, so a document is whole when the other side sees it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "display/drawdoc.h"

class QThreadPool;

// One document to load.
struct tagLOADITEM {
    uint64_t id = 0;       // unique among one loader's items
    uint64_t ticket = 0;   // the page's generation; 0 for a prefetch item
    bool bPrefetch = false;
    int slot = -1;
    std::string path;
    std::shared_ptr<const tagDOCCONTEXT> context;  // the workers' copy: no onLoading, icons deferred
    int paintWidth = 0;  // the drawing area painted ahead, with the context's painter
    int paintHeight = 0;
};

// What a runner hands back: a loaded document, or (doc null) the name of a file whose load of a
// page item starts.
struct tagLOADEVENT {
    uint64_t id = 0;
    uint64_t ticket = 0;
    bool bPrefetch = false;
    int slot = -1;
    std::string fileName;
    std::shared_ptr<CDrawDoc> doc;
};

class CLoadQueue : public std::enable_shared_from_this<CLoadQueue> {
public:
    // maxRunners: how many threads of the pool the queue's items take at most at once. notify is
    // called on a worker, under the queue's lock, when events wait and none was announced since
    // the last TakeEvents: it may only post (never call back into the queue).
    CLoadQueue(QThreadPool& pool, int maxRunners, std::function<void()> notify);

    // Page items are taken before prefetch items, each kind in the order pushed.
    void Push(tagLOADITEM item);
    // Removes the queued (not started) items of one kind.
    void DropQueued(bool prefetch);
    // Takes a queued item back by id; false when a runner has taken it already.
    bool TakeQueued(uint64_t id, tagLOADITEM& item);
    std::vector<tagLOADEVENT> TakeEvents();
    // Drops every queued item and every event to come, and stops notifying: the loader goes.
    void Close();
    // Waits at most msecs until no item is being loaded; false when one still is.
    bool WaitIdle(int msecs);

private:
    void StartRunners(std::unique_lock<std::mutex>& lock);
    void Run();
    bool TakeNext(tagLOADITEM& item);
    void Load(const tagLOADITEM& item);
    static void PaintAhead(const tagLOADITEM& item, CDrawDoc& doc);
    void PostLocked(tagLOADEVENT event);

    QThreadPool& m_pool;
    const int m_nMaxRunners;
    const std::function<void()> m_fnNotify;
    std::mutex m_mutex;
    std::condition_variable m_cvIdle;
    std::deque<tagLOADITEM> m_dequePage;
    std::deque<tagLOADITEM> m_dequePrefetch;
    std::vector<tagLOADEVENT> m_vecEvents;
    int m_nRunners = 0;  // tasks given to the pool that have not ended
    int m_nBusy = 0;     // items being loaded
    bool m_bNotified = false;
    bool m_bClosed = false;
};
