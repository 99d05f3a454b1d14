// Reads the attribute and information columns of the listed files on the worker pool, the
// most recently requested entry first (the rows just scrolled into view), and hands the results
// back on the user-interface thread in batches.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browse/listcolumns.h"

class QThreadPool;

struct tagPROBESTATE;

struct tagPROBERESULT {
    int entry = 0;
    tagROWINFO info;
};

class CInfoProber : public QObject {
    Q_OBJECT
public:
    // pool: the program's worker pool unless a test gives its own; it must outlive the prober.
    explicit CInfoProber(QThreadPool* pool = nullptr, QObject* parent = nullptr);
    ~CInfoProber() override;

    // A new folder: forgets what was asked before (results still on their way are dropped) and
    // takes the full paths by entry and the active text extensions. Nothing is probed until
    // requested. Returns the new generation.
    uint64_t Start(std::vector<std::string> paths, std::vector<std::string> textExtensions);
    // Drops the requests of the current generation; tasks already reading finish unseen.
    void Cancel();
    // Asks for entry; a later request goes before the earlier ones. An entry is read once per
    // generation; entries outside the paths are ignored.
    void Request(int entry);
    // Asks for entries so that the first of them is read first.
    void RequestAll(const std::vector<int>& entries);
    uint64_t GetGeneration() const { return m_nGeneration; }

signals:
    // On the user-interface thread; only for the current generation.
    void infoReady(uint64_t generation, const std::vector<tagPROBERESULT>& results);

private:
    void StartWorkers();
    void Flush(const std::shared_ptr<tagPROBESTATE>& state);

    QThreadPool* m_pPool;
    uint64_t m_nGeneration = 0;
    std::shared_ptr<tagPROBESTATE> m_pState;
};

// The columns of one file, as a worker reads them: only a regular file is opened (a FIFO would
// wait for a writer); what cannot be read stays empty.
tagROWINFO ProbeRowInfo(const std::string& path, const std::vector<std::string>& textExtensions);
