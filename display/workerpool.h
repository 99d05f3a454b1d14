// The one worker pool of the program: page loads, the next page's prefetch, the file list's
// information columns, searches and the text index all run on it. Tasks go to it and results
// come back through the two hand-overs below.
#pragma once

#include <QPointer>
#include <functional>

class QObject;
class QThreadPool;

// A thread per core. It is Qt's global pool itself, so that Qt's own parallel image work,
// which fans out into that pool only when called from outside it, runs inline on a worker
// and the program never has more busy threads than cores.
QThreadPool& GetWorkerPool();

// Runs task on a thread of pool. Use it rather than QThreadPool::start: what the task captured
// is handed over under a mutex of ours, which ThreadSanitizer sees; Qt hands its tasks over
// under locks it cannot see, so that make test-tsan would report every capture.
void StartOnWorkers(std::function<void()> task, QThreadPool& pool = GetWorkerPool());
// Runs fn on the user-interface thread from its event loop, unless receiver is gone by then;
// safe from any thread, with the same hand-over as StartOnWorkers. Make the QPointer on the
// user-interface thread (before starting the task that posts), never on a worker.
void PostToUiThread(QPointer<QObject> receiver, std::function<void()> fn);

// Waits at most msecs for the pool's tasks to end; false when some are still running (a read
// stuck on a dead mount). QCoreApplication's destructor waits for this pool without a bound,
// so a program that gets false here ends without running it (std::quick_exit).
bool WaitForWorkers(int msecs);
