// The information columns read on the workers, newest request first, results in batches.
#include "browse/infoprober.h"

#include <sys/stat.h>

#include <QThreadPool>
#include <mutex>

#include "display/workerpool.h"
#include "info/fileinformation.h"

// Shared by the prober and its workers for one generation; every field under mutex.
struct tagPROBESTATE {
    std::mutex mutex;
    bool cancelled = false;
    std::vector<std::string> paths;
    std::vector<std::string> textExtensions;
    std::vector<uint8_t> taken;    // per entry: 1 once a worker took it
    std::vector<int> stack;        // requests, newest at the back; may hold taken entries
    std::vector<tagPROBERESULT> done;
    int running = 0;
    bool flushPosted = false;
};

namespace {

// One worker's loop: takes the newest request not yet taken until none is left.
void RunProbes(const std::shared_ptr<tagPROBESTATE>& state, const QPointer<QObject>& receiver,
               const std::function<void()>& flush)
{
    for (;;) {
        int entry = -1;
        {
            std::lock_guard lock(state->mutex);
            while (!state->cancelled && !state->stack.empty() && entry < 0) {
                const int e = state->stack.back();
                state->stack.pop_back();
                if (!state->taken[e]) {
                    state->taken[e] = 1;
                    entry = e;
                }
            }
            if (entry < 0) {
                --state->running;
                return;
            }
        }
        // The paths and extensions are never changed after Start, so reading them unlocked is safe.
        tagPROBERESULT result{entry, ProbeRowInfo(state->paths[entry], state->textExtensions)};
        std::lock_guard lock(state->mutex);
        state->done.push_back(std::move(result));
        if (!state->flushPosted && !state->cancelled) {
            state->flushPosted = true;
            PostToUiThread(receiver, flush);
        }
    }
}

}  // namespace

tagROWINFO ProbeRowInfo(const std::string& path, const std::vector<std::string>& textExtensions)
{
    tagROWINFO info;
    const size_t slash = path.rfind('/');
    info.attributes = ReadAttributes(path, slash == std::string::npos ? path : path.substr(slash + 1));
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return info;
    tagFILEINFORMATION file = GetFileInformation(path, textExtensions);
    info.version = std::move(file.version);
    info.info1 = std::move(file.info1);
    info.info2 = std::move(file.info2);
    return info;
}

CInfoProber::CInfoProber(QThreadPool* pool, QObject* parent)
    : QObject(parent), m_pPool(pool != nullptr ? pool : &GetWorkerPool()), m_pState(std::make_shared<tagPROBESTATE>())
{
}

CInfoProber::~CInfoProber()
{
    Cancel();
}

uint64_t CInfoProber::Start(std::vector<std::string> paths, std::vector<std::string> textExtensions)
{
    Cancel();
    auto state = std::make_shared<tagPROBESTATE>();
    state->taken.assign(paths.size(), 0);
    state->paths = std::move(paths);
    state->textExtensions = std::move(textExtensions);
    m_pState = std::move(state);
    return ++m_nGeneration;
}

void CInfoProber::Cancel()
{
    std::lock_guard lock(m_pState->mutex);
    m_pState->cancelled = true;
    m_pState->stack.clear();
}

void CInfoProber::Request(int entry)
{
    {
        std::lock_guard lock(m_pState->mutex);
        if (m_pState->cancelled || entry < 0 || entry >= static_cast<int>(m_pState->taken.size()) ||
            m_pState->taken[entry])
            return;
        m_pState->stack.push_back(entry);
    }
    StartWorkers();
}

void CInfoProber::RequestAll(const std::vector<int>& entries)
{
    {
        std::lock_guard lock(m_pState->mutex);
        const int n = static_cast<int>(m_pState->taken.size());
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (*it >= 0 && *it < n && !m_pState->taken[*it])
                m_pState->stack.push_back(*it);
    }
    StartWorkers();
}

// Keeps one task per pool thread busy while requests wait; the tasks end when the stack is empty.
void CInfoProber::StartWorkers()
{
    const std::shared_ptr<tagPROBESTATE> state = m_pState;
    const QPointer<QObject> receiver(this);
    const int limit = std::max(1, m_pPool->maxThreadCount());
    std::function<void()> flush = [this, state] { Flush(state); };
    std::lock_guard lock(state->mutex);
    const int wanted = std::min<int>(limit, static_cast<int>(state->stack.size()));
    for (; state->running < wanted; ++state->running)
        StartOnWorkers([state, receiver, flush] { RunProbes(state, receiver, flush); }, *m_pPool);
}

void CInfoProber::Flush(const std::shared_ptr<tagPROBESTATE>& state)
{
    std::vector<tagPROBERESULT> results;
    {
        std::lock_guard lock(state->mutex);
        state->flushPosted = false;
        results.swap(state->done);
    }
    if (state != m_pState || results.empty())
        return;
    emit infoReady(m_nGeneration, results);
}
