// One search run of a find dialog: its number, so that answers of an older run are dropped,
// whether it is running, and the flag that stops its workers. A run whose owner goes away is
// stopped with it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class CSearchRun {
public:
    CSearchRun() = default;
    CSearchRun(const CSearchRun&) = delete;
    CSearchRun& operator=(const CSearchRun&) = delete;
    ~CSearchRun() { Cancel(); }

    // A new run; returns its number.
    uint64_t Start()
    {
        Cancel();
        m_pCancel = std::make_shared<std::atomic<bool>>(false);
        m_bRunning = true;
        return ++m_nRun;
    }
    // The flag the run's workers watch.
    const std::shared_ptr<std::atomic<bool>>& GetCancelFlag() const { return m_pCancel; }
    bool IsRunning() const { return m_bRunning; }
    // True for an answer of the run in progress.
    bool IsCurrent(uint64_t run) const { return m_bRunning && run == m_nRun; }
    // Stops the workers and ends the run.
    void End()
    {
        Cancel();
        m_bRunning = false;
    }

private:
    void Cancel()
    {
        if (m_pCancel)
            *m_pCancel = true;
    }

    bool m_bRunning = false;
    uint64_t m_nRun = 0;
    std::shared_ptr<std::atomic<bool>> m_pCancel;
};
