// The text index of the drawing search: an SQLite database in the user's cache folder holding,
// per drawing file, its path, size, modification time, information texts and texts, with an FTS5
// trigram index of the folded texts. It is a cache: a damaged database is deleted and built
// again, and deleting it loses nothing but speed.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "browse/filesearch.h"

struct sqlite3;
class QThreadPool;

struct tagINDEXCOUNTS {
    int nRead = 0;     // files read because they were new or changed
    int nKept = 0;     // files whose size and modification time were unchanged
    int nDropped = 0;  // rows of files that are gone
};

// Called now and then during an update with the files looked at so far and the files read.
using FIndexProgress = std::function<void(int seen, int read)>;

class CTextIndex {
public:
    // path: the database file; its folder is made when missing. busyWaitMs: how long a lock
    // held by another program is waited for.
    explicit CTextIndex(std::string path, int busyWaitMs = 3000);
    ~CTextIndex();
    CTextIndex(const CTextIndex&) = delete;
    CTextIndex& operator=(const CTextIndex&) = delete;

    // "$XDG_CACHE_HOME/QX/Zumira6/textindex.db" (~/.cache when XDG_CACHE_HOME is unset or relative).
    static std::string GetDefaultPath();
    // True when a query can answer it: a text to find and only drawing extensions.
    static bool CanAnswer(const tagFINDQUERY& query);

    // Opens or creates the database; one that is damaged or no database is deleted and made
    // again (WasRebuilt). False when it cannot be used now: locked by another program beyond the
    // wait, or its folder cannot be written. The reason is in GetError.
    bool Open();
    bool WasRebuilt() const { return m_bRebuilt; }
    const std::string& GetError() const { return m_strError; }

    // Brings the rows of the drawings below query.folder (as far as bSubFolders and bShowHidden
    // reach) up to date: new and changed files are read on the pool, rows of files that are gone
    // are dropped. False when cancelled (what was read is kept) or when the database failed.
    bool Update(const tagFINDQUERY& query, const std::atomic<bool>& cancel, QThreadPool& pool,
                tagINDEXCOUNTS& counts, const FIndexProgress& progress = {});
    // The files of the index that the query finds, in path order; call Update first for an answer
    // that matches the disk. False when cancelled or when the database failed.
    bool Search(const tagFINDQUERY& query, const std::atomic<bool>& cancel, const FFoundFile& found);

private:
    bool OpenOnce();
    bool Prepare();
    void Close();
    bool Exec(const char* sql);
    bool Fail(int code);
    // Closes and deletes the database files.
    void Discard();

    std::string m_strPath;
    sqlite3* m_pDb = nullptr;
    int m_nBusyWaitMs;
    int m_nLastCode = 0;
    bool m_bRebuilt = false;
    std::string m_strError;
};

// The drawing search as the dialog and zumira6-cli run it: from the index when one is given and it
// can answer (brought up to date first), else by reading the files. False when cancelled.
bool SearchDrawings(const tagFINDQUERY& query, CTextIndex* index, const std::atomic<bool>& cancel,
                    const FFoundFile& found, const FLookingIn& lookingIn, QThreadPool& pool);
