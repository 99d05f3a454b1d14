// The one worker pool of the program: page loads, the next page's prefetch, the file list's
// information columns, searches and the text index all run on it.
#pragma once

class QThreadPool;

// A thread per core. It is Qt's global pool itself, so that Qt's own parallel image work,
// which fans out into that pool only when called from outside it, runs inline on a worker
// and the program never has more busy threads than cores.
QThreadPool& GetWorkerPool();

// Waits at most msecs for the pool's tasks to end; false when some are still running (a read
// stuck on a dead mount). QCoreApplication's destructor waits for this pool without a bound,
// so a program that gets false here ends without running it (std::quick_exit).
bool WaitForWorkers(int msecs);
