// One connection per CTextIndex, used by one thread at a time: the update's readers hand their
// rows to the thread that writes them under a lock. Texts are kept as the reader gave them and,
// folded, in the FTS5 table whose rowid is the file's row.
#include "browse/textindex.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_set>

#include "browse/drawingtexts.h"
#include "browse/findrules.h"
#include "browse/folderwalk.h"
#include "browse/paralleleach.h"
#include "browse/textfold.h"

namespace {

// Keeps the texts of drawings in an SQLite cache and answers finds from it. Update walks the
// folder, has new or changed drawings read on the pool and drops the rows of vanished ones; Search
// takes candidates from the database and confirms them text by text. SearchDrawings runs the two
// in that order and falls back to reading the files when either fails. The tables files and body
// are tied by id = rowid, so a row has to be written or deleted in both. A damaged database is
// deleted and built again, since its content can be read from the drawings.
constexpr int kRowsPerCommit = 1000;
// Prepare compares this with the value stored in meta and has a database with another value
// rebuilt. A change to kSchema needs a new value here, because IF NOT EXISTS leaves old tables as
// they are.
constexpr char kSchemaVersion[] = "1";
constexpr char kTextSeparator = '\x1f';  // between two texts of a file; no reader gives it

// The path is a BLOB so that it compares byte by byte, which PathRange relies on. It has to be
// bound as a blob too: SQLite sorts any text before any blob, so a text bound would not fit the
// range.
constexpr char kSchema[] =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE IF NOT EXISTS files(id INTEGER PRIMARY KEY, path BLOB NOT NULL UNIQUE, size INTEGER,"
    " modified INTEGER, version TEXT, info1 TEXT, info2 TEXT, texts TEXT);"
    "CREATE VIRTUAL TABLE IF NOT EXISTS body USING fts5(folded, tokenize='trigram');";

// A statement that finalises itself.
class CStatement {
public:
    // When preparing fails the statement stays null, which sqlite3_finalize accepts, and m_code
    // holds the reason.
    CStatement(sqlite3* db, const char* sql) { m_code = sqlite3_prepare_v2(db, sql, -1, &m_pStmt, nullptr); }
    ~CStatement() { sqlite3_finalize(m_pStmt); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    // Meaningful before the first Step, which overwrites m_code: after SQLITE_ROW or SQLITE_DONE
    // this is false although nothing failed.
    bool IsValid() const { return m_code == SQLITE_OK; }
    int GetCode() const { return m_code; }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as the result of FoldText
    // may be passed.
    void Bind(int index, const std::string& text) { sqlite3_bind_text(m_pStmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    void BindBlob(int index, const std::string& bytes) { sqlite3_bind_blob(m_pStmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(m_pStmt, index, value); }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return m_code = sqlite3_step(m_pStmt); }
    // A stepped statement must be reset before it can be bound again. m_code is left alone, so
    // GetCode still tells how the last Step ended.
    void Reset()
    {
        sqlite3_reset(m_pStmt);
        sqlite3_clear_bindings(m_pStmt);
    }
    int64_t Int(int column) const { return sqlite3_column_int64(m_pStmt, column); }
    std::string Text(int column) const
    {
        // The length comes from sqlite3_column_bytes, so a zero byte does not cut the value short.
        // NULL and a zero-length blob give a null pointer and become an empty string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_pStmt, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(m_pStmt, column))) : std::string();
    }

private:
    sqlite3_stmt* m_pStmt = nullptr;
    int m_code = SQLITE_OK;
};

bool IsDamage(int code)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB, 267, masks
    // to 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The first path after every path below folder: folder + "0", "0" following "/".
std::pair<std::string, std::string> PathRange(const std::string& folder)
{
    // The slash keeps neighbours out: for "/a" the range runs from "/a/" up to "/a0", which holds
    // "/a/b" but not "/ab". The root already ends with a slash and gets no second one.
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    std::string end = prefix;
    end.back() = '0';
    return {prefix, end};
}

// Whether a path of the index lies where the query looks (the range was checked by the query).
bool IsInScope(const std::string& path, const tagFINDQUERY& query)
{
    const std::string prefix = PathRange(query.folder).first;
    if (!path.starts_with(prefix))
        return false;
    // Only the part below the folder is judged, so a search started inside a hidden folder still
    // finds its files. For "/d", the path "/d/s/a.jww" leaves "s/a.jww", whose slash rules it out
    // when subfolders are not wanted.
    const std::string_view rest = std::string_view(path).substr(prefix.size());
    if (!query.bSubFolders && rest.find('/') != std::string_view::npos)
        return false;
    if (query.bShowHidden)
        return true;
    if (rest.starts_with('.'))
        return false;
    return rest.find("/.") == std::string_view::npos;
}

std::string JoinTexts(const std::vector<tagDRAWINGTEXT>& texts)
{
    std::string joined;
    for (const tagDRAWINGTEXT& text : texts) {
        // The separator follows the first non-empty text, so empty texts at the front leave no
        // trace, while those further on are kept as two separators in a row.
        if (!joined.empty())
            joined.push_back(kTextSeparator);
        joined += text.text;
    }
    return joined;
}

std::vector<std::string> SplitTexts(const std::string& joined)
{
    std::vector<std::string> texts;
    size_t start = 0;
    // An empty string gives no texts rather than one empty text. The comparison is <= so that a
    // separator at the very end still yields the empty text after it.
    while (start <= joined.size() && !joined.empty()) {
        const size_t end = joined.find(kTextSeparator, start);
        texts.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return texts;
}

size_t CountCharacters(std::string_view text)
{
    size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "画像", six bytes long,
    // counts as 2.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

// An FTS5 phrase: the text in double quotes, its own double quotes doubled.
std::string QuotePhrase(const std::string& text)
{
    // Inside the quotes FTS5 operators are plain text, so a filter such as AND or a* is looked for
    // literally; a"b becomes "a""b".
    std::string phrase = "\"";
    for (const char c : text) {
        phrase.push_back(c);
        if (c == '"')
            phrase.push_back('"');
    }
    return phrase + "\"";
}

// One file on its way to the database: the walk fills in path, size and time, IsChanged the id,
// and a reader the information and the texts.
struct tagINDEXROW {
    std::string path;
    uint64_t size = 0;
    int64_t modified = 0;
    int64_t id = 0;  // 0: not in the index yet
    tagFILEINFORMATION info;
    std::vector<tagDRAWINGTEXT> texts;
};

struct tagSTOREDFILE {
    int64_t id = 0;
    uint64_t size = 0;
    int64_t modified = 0;
    bool bSeen = false;
};

// The rows of the files below folder; SQLITE_DONE when all were read.
int LoadStoredFiles(sqlite3* db, const std::string& folder, std::map<std::string, tagSTOREDFILE>& stored)
{
    const auto [from, to] = PathRange(folder);
    CStatement select(db, "SELECT path, id, size, modified FROM files WHERE path >= ?1 AND path < ?2");
    if (!select.IsValid())
        return select.GetCode();
    select.BindBlob(1, from);
    select.BindBlob(2, to);
    int step;
    // The size is stored as a signed 64-bit value and cast back here, the reverse of the cast in
    // Write, so the comparison in IsChanged sees the original number.
    while ((step = select.Step()) == SQLITE_ROW)
        stored[select.Text(0)] = {select.Int(1), static_cast<uint64_t>(select.Int(2)), select.Int(3), false};
    return step;
}

// Marks the row's file as seen and gives it its stored id; false when its size and time are
// those stored, so that it need not be read again.
bool IsChanged(std::map<std::string, tagSTOREDFILE>& stored, tagINDEXROW& row)
{
    const auto found = stored.find(row.path);
    // A new path keeps the id 0, which makes Write insert it instead of updating.
    if (found == stored.end())
        return true;
    found->second.bSeen = true;
    row.id = found->second.id;
    // Any difference counts, not just a later time, so a file replaced by an older copy is read
    // again.
    return found->second.size != row.size || found->second.modified != row.modified;
}

// The statements that write and drop the rows of files, prepared once per update.
class CRowWriter {
public:
    explicit CRowWriter(sqlite3* db)
        : m_pDb(db),
          m_insertFile(db, "INSERT INTO files(path, size, modified, version, info1, info2, texts) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
          m_updateFile(db, "UPDATE files SET size=?2, modified=?3, version=?4, info1=?5, info2=?6, texts=?7 WHERE id=?1"),
          m_deleteFile(db, "DELETE FROM files WHERE id=?1"),
          m_insertBody(db, "INSERT INTO body(rowid, folded) VALUES(?1, ?2)"),
          m_deleteBody(db, "DELETE FROM body WHERE rowid=?1")
    {
    }

    bool IsValid() const { return GetCode() == SQLITE_OK; }
    int GetCode() const
    {
        for (const CStatement* statement : {&m_insertFile, &m_updateFile, &m_deleteFile, &m_insertBody, &m_deleteBody})
            if (!statement->IsValid())
                return statement->GetCode();
        return SQLITE_OK;
    }

    // SQLITE_DONE when the file's row and its folded texts were written.
    int Write(const tagINDEXROW& row)
    {
        // Parameters 2 to 7 mean the same in both statements; parameter 1 is the id for an update
        // and the path for an insert.
        CStatement& file = row.id ? m_updateFile : m_insertFile;
        if (row.id)
            file.Bind(1, row.id);
        else
            file.BindBlob(1, row.path);
        file.Bind(2, static_cast<int64_t>(row.size));
        file.Bind(3, row.modified);
        file.Bind(4, row.info.version);
        file.Bind(5, row.info.info1);
        file.Bind(6, row.info.info2);
        const std::string texts = JoinTexts(row.texts);
        file.Bind(7, texts);
        int code = file.Step();
        file.Reset();
        // Read before the insert into body, which may change the connection's last rowid. After a
        // failed step the value goes unused, because the steps below check the code.
        const int64_t id = row.id ? row.id : sqlite3_last_insert_rowid(m_pDb);
        // The old folded row is removed before the new one goes in under the same rowid; a new
        // file has none.
        if (code == SQLITE_DONE && row.id)
            code = Run(m_deleteBody, id);
        if (code == SQLITE_DONE) {
            m_insertBody.Bind(1, id);
            // Both information texts are folded in with the drawing's texts, so one lookup covers
            // them. The separators stop a match from running from the end of one text into the
            // start of the next.
            m_insertBody.Bind(2, FoldText(row.info.info1 + kTextSeparator + row.info.info2 + kTextSeparator + texts));
            code = m_insertBody.Step();
            m_insertBody.Reset();
        }
        return code;
    }

    // Deleting a row that does not exist also ends in SQLITE_DONE. If either delete fails, the
    // caller's rollback restores the pair.
    int Drop(int64_t id)
    {
        const int code = Run(m_deleteFile, id);
        return code == SQLITE_DONE ? Run(m_deleteBody, id) : code;
    }

private:
    static int Run(CStatement& statement, int64_t id)
    {
        statement.Bind(1, id);
        const int code = statement.Step();
        statement.Reset();
        return code;
    }

    sqlite3* m_pDb;
    CStatement m_insertFile;
    CStatement m_updateFile;
    CStatement m_deleteFile;
    CStatement m_insertBody;
    CStatement m_deleteBody;
};

// Drops the rows of the files in the query's reach that the walk did not see; SQLITE_OK or the
// error.
int DropMissing(CRowWriter& writer, const std::map<std::string, tagSTOREDFILE>& stored, const tagFINDQUERY& query,
                tagINDEXCOUNTS& counts)
{
    for (const auto& [path, row] : stored) {
        // A row outside the query's reach was not looked for by the walk, so its being unseen says
        // nothing: without subfolders, the rows of deeper files stay.
        if (row.bSeen || !IsInScope(path, query))
            continue;
        if (const int code = writer.Drop(row.id); code != SQLITE_DONE)
            return code;
        ++counts.nDropped;
    }
    return SQLITE_OK;
}

}  // namespace

// Nothing is opened here; the first Update or Search does that through Open.
CTextIndex::CTextIndex(std::string path, int busyWaitMs) : m_strPath(std::move(path)), m_nBusyWaitMs(busyWaitMs) {}

CTextIndex::~CTextIndex()
{
    Close();
}

std::string CTextIndex::GetDefaultPath()
{
    // An empty or relative XDG_CACHE_HOME is ignored in favour of .cache in the home folder.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string base = cache && cache[0] == '/' ? cache : QDir::homePath().toStdString() + "/.cache";
    return base + "/QX/Zumira6/textindex.db";
}

bool CTextIndex::CanAnswer(const tagFINDQUERY& query)
{
    if (query.textFilter.empty() || query.extensions.empty())
        return false;
    // Update stores drawings alone, so a single other extension in the query means that the index
    // would miss files.
    const auto& drawings = GetDrawingExtensions();
    for (const std::string& extension : query.extensions)
        if (std::find(drawings.begin(), drawings.end(), extension) == drawings.end())
            return false;
    return true;
}

void CTextIndex::Close()
{
    // Discard can get here while statements of Update or Search still exist. sqlite3_close_v2
    // allows that and frees the connection once the last of them is finalised, where sqlite3_close
    // would refuse.
    if (m_pDb)
        sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
}

bool CTextIndex::Exec(const char* sql)
{
    const int code = sqlite3_exec(m_pDb, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || Fail(code);
}

// Returns false so that callers can record an error and fail in one expression. Open reads
// m_nLastCode to choose between giving up and rebuilding.
bool CTextIndex::Fail(int code)
{
    m_nLastCode = code;
    m_strError = sqlite3_errstr(code);
    return false;
}

void CTextIndex::Discard()
{
    Close();
    std::error_code ec;
    // The write-ahead log and its shared-memory file belong to the old database and must not be
    // left beside a new one. With the error code passed, a file that is not there raises no
    // exception.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(m_strPath + suffix, ec);
}

bool CTextIndex::Open()
{
    if (m_pDb)
        return true;
    std::error_code ec;
    // A failure is not examined here; it shows when the database cannot be opened.
    std::filesystem::create_directories(std::filesystem::path(m_strPath).parent_path(), ec);
    if (OpenOnce())
        return true;
    // A locked database or one that cannot be opened is left on disk. Close is needed because a
    // failed open may leave a handle, and a non-null m_pDb would make the next Open report
    // success.
    if (!IsDamage(m_nLastCode)) {
        Close();
        return false;
    }
    // A cache that cannot be read is thrown away and made anew.
    Discard();
    m_bRebuilt = true;
    if (OpenOnce())
        return true;
    Close();
    return false;
}

bool CTextIndex::OpenOnce()
{
    m_strError.clear();
    m_nLastCode = 0;
    // With NOMUTEX SQLite does not serialise calls on this connection, so the threads of Update
    // have to take turns under their own lock.
    const int code = sqlite3_open_v2(m_strPath.c_str(), &m_pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK)
        return Fail(code);
    sqlite3_busy_timeout(m_pDb, m_nBusyWaitMs);
    return Prepare();
}

bool CTextIndex::Prepare()
{
    // Opening does not read the file yet, so a damaged one is first noticed by these statements.
    // The schema has to come before the query on meta, which a new database lacks.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(kSchema))
        return false;
    CStatement version(m_pDb, "SELECT value FROM meta WHERE key='schema'");
    if (!version.IsValid())
        return Fail(version.GetCode());
    const int step = version.Step();
    if (step == SQLITE_ROW) {
        if (version.Text(0) == kSchemaVersion)
            return true;
        // This code counts as damage, so Open deletes the file and starts anew.
        return Fail(SQLITE_NOTADB);  // another program's database, or another layout of ours
    }
    if (step != SQLITE_DONE)
        return Fail(step);
    // No row means a database just created, which gets its version here.
    CStatement insert(m_pDb, "INSERT INTO meta(key, value) VALUES('schema', ?1)");
    insert.Bind(1, std::string(kSchemaVersion));
    return insert.Step() == SQLITE_DONE || Fail(insert.GetCode());
}

bool CTextIndex::Update(const tagFINDQUERY& query, const std::atomic<bool>& cancel, QThreadPool& pool,
                        tagINDEXCOUNTS& counts, const FIndexProgress& progress)
{
    counts = {};
    if (!Open())
        return false;
    std::map<std::string, tagSTOREDFILE> stored;
    if (const int code = LoadStoredFiles(m_pDb, query.folder, stored); code != SQLITE_DONE)
        return Fail(code);
    // Takes the write lock at the start, so waiting for another writer happens here and not at the
    // first row in the middle of the walk.
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    CRowWriter writer(m_pDb);
    if (!writer.IsValid()) {
        const int code = writer.GetCode();
        Exec("ROLLBACK");
        return Fail(code);
    }

    // The walk and the readers meet under one lock: the stored rows, the counts and the writer.
    std::mutex mutex;
    // The first error stays here; rows that finish reading later are not written.
    int failure = SQLITE_OK;
    int seen = 0;
    int pending = 0;
    CParallelEach<tagINDEXROW> each(pool, [&](tagINDEXROW& row) {
        if (cancel.load(std::memory_order_relaxed))
            return;
        // The slow reading is done before the lock is taken, so several files can be read at once
        // and only the writing is serial.
        row.info = GetFileInformation(row.path, query.textExtensions);
        row.texts = ReadDrawingTexts(row.path);
        const std::lock_guard lock(mutex);
        if (failure != SQLITE_OK)
            return;
        if (const int code = writer.Write(row); code != SQLITE_DONE) {
            failure = code;
            return;
        }
        ++counts.nRead;
        // Committing in batches limits what a later error undoes: with 2500 rows written, a
        // rollback loses the last 500.
        if (++pending >= kRowsPerCommit) {
            pending = 0;
            if (sqlite3_exec(m_pDb, "COMMIT; BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                failure = sqlite3_errcode(m_pDb);
        }
        // Called with the lock held, so a slow callback holds up the walk and the other readers,
        // and one that waits for them would not return.
        if (progress)
            progress(seen, counts.nRead);
    });
    const std::vector<std::string>& drawings = GetDrawingExtensions();
    WalkFolders(query.folder, query.bSubFolders, query.bShowHidden, cancel,
                [&](const std::string& folder, const std::vector<tagWALKFILE>& files) {
                    for (const tagWALKFILE& file : files) {
                        if (!MatchesExtension(file.name, drawings))
                            continue;
                        tagINDEXROW row{JoinPath(folder, file.name), file.size, file.modified, 0, {}, {}};
                        const std::lock_guard lock(mutex);
                        ++seen;
                        // The call also sets row.id, so it has to come before the row is handed
                        // on.
                        if (!IsChanged(stored, row)) {
                            ++counts.nKept;
                            continue;
                        }
                        each.Push(std::move(row));
                    }
                });
    // From here on failure and the counts are used without the lock, which relies on no reader
    // running after Finish.
    each.Finish();
    // Read after the readers are done, because a cancel during the last reads leaves files unread
    // as well.
    const bool complete = !cancel.load();
    // Only a walk that reached everything may tell which files are gone.
    if (complete && failure == SQLITE_OK)
        failure = DropMissing(writer, stored, query, counts);
    if (failure != SQLITE_OK) {
        Exec("ROLLBACK");
        if (IsDamage(failure))
            Discard();  // the next Open builds it again
        // Comes after the rollback, so that an error from the rollback does not replace the one
        // that caused it.
        return Fail(failure);
    }
    if (progress)
        progress(seen, counts.nRead);
    // The commit runs first: a cancelled update keeps the rows written so far, which the next one
    // need not read again, but still returns false.
    return Exec("COMMIT") && complete;
}

bool CTextIndex::Search(const tagFINDQUERY& query, const std::atomic<bool>& cancel, const FFoundFile& found)
{
    if (!Open())
        return false;
    // The trigram index finds texts of three characters or more; shorter ones are looked for in
    // every folded body of the folder, which is still one pass over the database.
    const bool trigram = CountCharacters(query.textFilter) >= 3;
    // Both statements return the same columns and number their parameters alike, so the binding
    // and reading below serve either one.
    CStatement select(m_pDb, trigram ? "SELECT f.path, f.size, f.modified, f.version, f.info1, f.info2, f.texts"
                                       " FROM body JOIN files f ON f.id = body.rowid"
                                       " WHERE body MATCH ?3 AND f.path >= ?1 AND f.path < ?2 ORDER BY f.path"
                                     : "SELECT f.path, f.size, f.modified, f.version, f.info1, f.info2, f.texts"
                                       " FROM files f JOIN body ON body.rowid = f.id"
                                       " WHERE f.path >= ?1 AND f.path < ?2 AND instr(body.folded, ?3) > 0 ORDER BY f.path");
    if (!select.IsValid())
        return Fail(select.GetCode());
    const auto [from, to] = PathRange(query.folder);
    select.BindBlob(1, from);
    select.BindBlob(2, to);
    // The filter is used as it comes, here and in the check below, so the caller has to pass it
    // already folded, as it does the name filter.
    select.Bind(3, trigram ? QuotePhrase(query.textFilter) : query.textFilter);
    int step;
    while ((step = select.Step()) == SQLITE_ROW) {
        if (cancel.load(std::memory_order_relaxed))
            return false;
        tagFINDRESULT result;
        result.path = select.Text(0);
        const size_t slash = result.path.rfind('/');
        const std::string name = result.path.substr(slash + 1);
        // The path range takes in everything below the folder, so deeper, hidden and differently
        // named files are sorted out here.
        if (!IsInScope(result.path, query) || !MatchesExtension(name, query.extensions))
            continue;
        if (!query.nameFilter.empty() && !ContainsFolded(FoldText(name), query.nameFilter))
            continue;
        result.size = static_cast<uint64_t>(select.Int(1));
        result.modified = select.Int(2);
        result.info = {select.Text(3), select.Text(4), select.Text(5)};
        // A hit in the body does not tell which text matched, and it may lie in a drawing text the
        // query did not ask for. Each text is therefore compared again, and a file without a match
        // is not reported.
        const auto check = [&](const std::string& text) {
            if (!text.empty() && ContainsFolded(FoldText(text), query.textFilter))
                result.matches.push_back({text, 0, 0, false});
        };
        check(result.info.info1);
        if (result.info.info2 != result.info.info1)
            check(result.info.info2);
        if (query.bDrawingTexts)
            for (const std::string& text : SplitTexts(select.Text(6)))
                if (text != result.info.info1 && text != result.info.info2)
                    check(text);
        if (!result.matches.empty())
            found(std::move(result));
    }
    if (step != SQLITE_DONE) {
        if (IsDamage(step))
            Discard();
        return Fail(step);
    }
    return true;
}

bool SearchDrawings(const tagFINDQUERY& query, CTextIndex* index, const std::atomic<bool>& cancel,
                    const FFoundFile& found, const FLookingIn& lookingIn, QThreadPool& pool)
{
    if (index && CTextIndex::CanAnswer(query)) {
        tagINDEXCOUNTS counts;
        if (lookingIn)
            lookingIn(query.folder);
        if (index->Update(query, cancel, pool, counts)) {
            // Results are held back until the search has succeeded. Passed on at once, those found
            // before an error would be reported again by SearchFiles.
            std::vector<tagFINDRESULT> results;
            if (index->Search(query, cancel, [&](tagFINDRESULT&& result) { results.push_back(std::move(result)); })) {
                for (tagFINDRESULT& result : results)
                    found(std::move(result));
                return true;
            }
        }
        // Update and Search return false for a cancel as well as for an error; a cancelled find
        // must not start over on the files.
        if (cancel.load())
            return false;
        // A database that failed on the way answers nothing: the files themselves are read.
    }
    return SearchFiles(query, cancel, found, lookingIn, pool);
}
