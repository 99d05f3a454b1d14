// Work on items as a producer hands them over: the pool's threads and the producing thread itself
// take them from one queue, so the work goes on even when the pool is busy elsewhere.
#pragma once

#include <QThreadPool>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "display/workerpool.h"

template <typename T>
class CParallelEach {
public:
    // work runs on any of the threads, for each item exactly once.
    CParallelEach(QThreadPool& pool, std::function<void(T&)> work) : m_pState(std::make_shared<tagSTATE>())
    {
        m_pState->work = std::move(work);
        const int helpers = std::max(0, pool.maxThreadCount() - 1);
        for (int i = 0; i < helpers; ++i)
            StartOnWorkers([state = m_pState] { Help(*state); }, pool);
    }
    ~CParallelEach() { Finish(); }
    CParallelEach(const CParallelEach&) = delete;
    CParallelEach& operator=(const CParallelEach&) = delete;

    void Push(T item)
    {
        {
            const std::lock_guard lock(m_pState->mutex);
            m_pState->queue.push_back(std::move(item));
        }
        m_pState->ready.notify_one();
    }
    // Works on what is left, then waits for the helpers that took an item. Helpers that start
    // later find the work done and leave at once.
    void Finish()
    {
        tagSTATE& state = *m_pState;
        {
            const std::lock_guard lock(state.mutex);
            if (state.bFinished)
                return;
            state.bClosed = true;
        }
        state.ready.notify_all();
        Drain(state);
        std::unique_lock lock(state.mutex);
        state.idle.wait(lock, [&] { return state.nActive == 0; });
        state.bFinished = true;
    }

private:
    struct tagSTATE {
        std::mutex mutex;
        std::condition_variable ready;
        std::condition_variable idle;
        std::deque<T> queue;
        std::function<void(T&)> work;
        int nActive = 0;
        bool bClosed = false;
        bool bFinished = false;
    };

    static void Help(tagSTATE& state)
    {
        {
            const std::lock_guard lock(state.mutex);
            if (state.bFinished)
                return;
            ++state.nActive;
        }
        Drain(state);
        {
            const std::lock_guard lock(state.mutex);
            --state.nActive;
        }
        state.idle.notify_all();
    }

    static void Drain(tagSTATE& state)
    {
        for (;;) {
            T item;
            {
                std::unique_lock lock(state.mutex);
                state.ready.wait(lock, [&] { return !state.queue.empty() || state.bClosed; });
                if (state.queue.empty())
                    return;
                item = std::move(state.queue.front());
                state.queue.pop_front();
            }
            state.work(item);
        }
    }

    std::shared_ptr<tagSTATE> m_pState;
};
