// The worker pool and why it is Qt's global one.
#include "display/workerpool.h"

#include <QThread>
#include <QThreadPool>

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

bool WaitForWorkers(int msecs)
{
    return GetWorkerPool().waitForDone(msecs);
}
