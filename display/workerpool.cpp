// The worker pool, why it is Qt's global one, and the hand-overs to and from it.
#include "display/workerpool.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Tasks for each pool and calls for the user-interface thread, handed over under this mutex.
// The Qt task or event that follows carries nothing of ours: it only says that something waits.
struct tagHANDOVERS {
    std::mutex mutex;
    std::map<const QThreadPool*, std::deque<std::function<void()>>> tasks;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> posts;
};

tagHANDOVERS& Handovers()
{
    static auto* handovers = new tagHANDOVERS;  // never destroyed: a task may outlive main
    return *handovers;
}

// One pool task: runs one of the tasks waiting for that pool.
void RunHandedTask(const QThreadPool* pool)
{
    std::function<void()> task;
    {
        tagHANDOVERS& handovers = Handovers();
        std::lock_guard lock(handovers.mutex);
        const auto found = handovers.tasks.find(pool);
        if (found == handovers.tasks.end())
            return;
        task = std::move(found->second.front());
        found->second.pop_front();
        if (found->second.empty())
            handovers.tasks.erase(found);
    }
    task();
}

}  // namespace

// The user-interface thread's end of PostToUiThread: runs every call waiting.
class CPostReceiver : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void RunPosts()
    {
        std::vector<std::pair<QPointer<QObject>, std::function<void()>>> posts;
        {
            tagHANDOVERS& handovers = Handovers();
            std::lock_guard lock(handovers.mutex);
            posts.swap(handovers.posts);
        }
        for (auto& [receiver, fn] : posts)
            if (receiver)
                fn();
    }
};

namespace {

// Made while the program starts, on its main thread and before any worker exists, so that it
// belongs to the user-interface thread and every poster sees it whole. Never destroyed.
CPostReceiver* const kPostReceiver = new CPostReceiver;

}  // namespace

// Qt 6.4 splits a smooth QImage scaling or format conversion into segments on
// QThreadPool::globalInstance() unless the calling thread belongs to that pool
// (QThreadPool::contains). Measured on 16 cores, 64 smooth scalings of a 4000 x 3000 image:
// run on a pool of our own, the process peaks at 16 workers + 16 of Qt's threads; run on the
// global pool, at its 16 threads. So the workers are the global pool's threads, and a decode
// on a worker scales inline. The user-interface thread's own scalings still fan out into the
// pool; the page loader keeps one thread of it free for them.
QThreadPool& GetWorkerPool()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    static const bool sized = [&pool] {
        pool.setMaxThreadCount(QThread::idealThreadCount());
        return true;
    }();
    (void)sized;
    return pool;
}

void StartOnWorkers(std::function<void()> task, QThreadPool& pool)
{
    {
        tagHANDOVERS& handovers = Handovers();
        std::lock_guard lock(handovers.mutex);
        handovers.tasks[&pool].push_back(std::move(task));
    }
    pool.start([target = &pool] { RunHandedTask(target); });
}

void PostToUiThread(QPointer<QObject> receiver, std::function<void()> fn)
{
    {
        tagHANDOVERS& handovers = Handovers();
        std::lock_guard lock(handovers.mutex);
        handovers.posts.emplace_back(std::move(receiver), std::move(fn));
    }
    // By name, so that the event carries nothing allocated on this side.
    QMetaObject::invokeMethod(kPostReceiver, "RunPosts", Qt::QueuedConnection);
}

bool WaitForWorkers(int msecs)
{
    return GetWorkerPool().waitForDone(msecs);
}

#include "workerpool.moc"
