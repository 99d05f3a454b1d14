// The page loader over small files made here: every slot of a page arrives, a superseded page
// never does, a prefetched page is handed over at once without a second load, cancelling drops
// what has not started, and documents come without their icon until the UI thread gives it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "display/pageloader.h"
#include "display/tests/docfixture.h"
#include "display/workerpool.h"

namespace {

// Decodes anything into a 1 x 1 picture (or nothing), counts its loads by file name, and can
// hold the load of one file until the test opens the gate. Safe on any thread.
class CCountingPictures : public CPictureSource {
public:
    // With decodes false every read fails, so a document has no picture to show and falls back to
    // asking for an icon.
    explicit CCountingPictures(bool decodes = true) : m_bDecodes(decodes) {}

    // Counts before it looks at the gate, so a held load is already in the count. The size
    // argument is ignored, and the file itself is never opened: only its name matters here.
    bool ReadThumbnail(const std::string& path, int, tagPICTURE& picture) const override
    {
        // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps
        // to 0, so the whole path stays as the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        std::unique_lock lock(m_mutex);
        ++m_mapLoads[name];
        if (name == m_strGated) {
            m_bEntered = true;
            m_cv.notify_all();
            // The wait gives up the mutex while it sleeps; otherwise OpenGate, WaitUntilHeld and
            // LoadsOf would block behind the held load. The predicate also guards against spurious
            // wakeups and a gate opened early.
            m_cv.wait(lock, [this] { return m_bOpen; });
        }
        if (!m_bDecodes)
            return false;
        picture.width = 1;
        picture.height = 1;
        picture.stride = 4;
        // Four bytes are the whole picture: a stride of 4 times a height of 1.
        picture.bits.assign(4, 0xFF);
        return true;
    }
    bool ReadPicture(const std::string& path, tagPICTURE& picture) const override
    {
        return ReadThumbnail(path, 0, picture);
    }
    bool DecodePicture(std::span<const uint8_t>, int, tagPICTURE&) const override { return false; }
    // Hands back an empty picture but counts the call, which lets the tests tell who asked for an
    // icon and when.
    tagPICTURE GetFileIcon(const std::string&) const override
    {
        std::lock_guard lock(m_mutex);
        ++m_nIconCalls;
        return {};
    }

    // Has to be called before the load is started, or the worker may pass the gate unheld.
    // m_bEntered is not reset here, so one source can hold one file per test.
    void HoldLoadOf(const std::string& name)
    {
        std::lock_guard lock(m_mutex);
        m_strGated = name;
        m_bOpen = false;
    }
    // True once the held file's load has begun (a worker waits in it).
    bool WaitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        // wait_for returns the predicate's last value: true as soon as the load is held, false if
        // 60 seconds pass without it. The callers assert on it, so a load that never starts fails
        // the test.
        return m_cv.wait_for(lock, std::chrono::seconds(60), [this] { return m_bEntered; });
    }
    // A test must open the gate before it calls Drain, because waitForDone there has no time limit
    // and the held worker would never end.
    void OpenGate()
    {
        std::lock_guard lock(m_mutex);
        m_bOpen = true;
        m_cv.notify_all();
    }
    int LoadsOf(const std::string& name) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_mapLoads.find(name);
        return found == m_mapLoads.end() ? 0 : found->second;
    }
    int IconCalls() const
    {
        std::lock_guard lock(m_mutex);
        return m_nIconCalls;
    }

private:
    const bool m_bDecodes;
    // The reading methods are const in the interface, yet they count, lock and signal from worker
    // threads; hence the mutable members, all guarded by this mutex.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    mutable std::map<std::string, int> m_mapLoads;
    mutable int m_nIconCalls = 0;
    std::string m_strGated;
    mutable bool m_bEntered = false;
    bool m_bOpen = true;
};

struct tagDELIVERY {
    uint64_t generation;
    int slot;
    std::shared_ptr<CDrawDoc> doc;
};

// What the loader's signals said, in order.
struct tagRECORD {
    std::vector<tagDELIVERY> docs;
    std::vector<std::pair<uint64_t, bool>> finished;
    std::set<std::string> loading;

    std::vector<tagDELIVERY> DocsOf(uint64_t generation) const
    {
        std::vector<tagDELIVERY> of;
        for (const tagDELIVERY& d : docs)
            if (d.generation == generation)
                of.push_back(d);
        return of;
    }
};

// The lambdas have no receiver object, so they run directly inside the emit. What the loader emits
// during LoadPage is therefore in the record when LoadPage returns, and the tests rely on that to
// tell immediate deliveries from posted ones. The record is held by reference and must outlive the
// signals.
void Record(CPageLoader& loader, tagRECORD& record)
{
    QObject::connect(&loader, &CPageLoader::docLoaded, [&record](uint64_t generation, int slot, std::shared_ptr<CDrawDoc> doc) {
        record.docs.push_back({generation, slot, std::move(doc)});
    });
    QObject::connect(&loader, &CPageLoader::pageFinished, [&record](uint64_t generation, bool cancelled) {
        record.finished.emplace_back(generation, cancelled);
    });
    QObject::connect(&loader, &CPageLoader::loadingFile,
                     [&record](const QString& name) { record.loading.insert(name.toStdString()); });
}

// Lets every task of the pool end and every event they posted reach the loader.
void Drain(QThreadPool& pool)
{
    // Blocks this thread without handling its events, so whatever the tasks posted stays queued
    // until the loop below.
    pool.waitForDone();
    // A delivery may post pageFinished, which needs one more round.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

// Runs the event loop until the generation's page has finished (a minute at most, so a fault
// fails the test instead of hanging it).
bool WaitForPage(CPageLoader& loader, const tagRECORD& record, uint64_t generation)
{
    // Matches a cancelled page as well as a completed one; a test that cares looks at the flag in
    // the record.
    const auto finished = [&] {
        for (const auto& [g, cancelled] : record.finished)
            if (g == generation)
                return true;
        return false;
    };
    QEventLoop loop;
    // Slots run in the order they were connected, so Record must have been called earlier: the
    // record then holds the new entry when this lambda looks. Naming the loop as context ends the
    // connection with the loop, before the captured locals are gone.
    QObject::connect(&loader, &CPageLoader::pageFinished, &loop, [&] {
        if (finished())
            loop.quit();
    });
    QTimer::singleShot(std::chrono::minutes(1), &loop, &QEventLoop::quit);
    // The page may have finished before this call. Its signal would not come again, and exec would
    // then sit until the timer ends it.
    if (!finished())
        loop.exec();
    // After a timeout this is false, which the callers turn into a failed assertion.
    return finished();
}

// "p0.png" and so on, built step by step: GCC 12 warns falsely (-Wrestrict) on a literal plus a
// string temporary.
std::string PictureName(const std::string& prefix, int i)
{
    std::string name = prefix;
    name += std::to_string(i);
    name += ".png";
    return name;
}

// The slot is the position in names, and the second number is the slot plus 100, so the two can
// never be mistaken for each other: the third name gets 2 and 102. Tests use the slot to find the
// name or path again.
std::vector<tagLOADREQUEST> Requests(const CDocTestFolder& folder, const std::vector<std::string>& names)
{
    std::vector<tagLOADREQUEST> requests;
    for (size_t i = 0; i < names.size(); ++i)
        requests.push_back({static_cast<int>(i), static_cast<int>(i) + 100, folder.PathOf(names[i])});
    return requests;
}

// A DXF file of one line from (0, 0) to (length, length / 2).
std::string LineDxf(int length)
{
    // DXF alternates a group code line with a value line: 10 and 20 carry the start point, 11 and
    // 21 the end point. The halving is integer division, so a length of 100 ends at (100, 50).
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + std::to_string(length) + "\n21\n" +
           std::to_string(length / 2) + "\n0\nENDSEC\n0\nEOF\n";
}

class PageLoader : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Linked into a test program with gtest's own main, the tests make their application.
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps a reference to argc and the argv pointer for as long as it
            // lives, so these must be static rather than locals of this function.
            static int argc = 1;
            static char name[] = "zum_pageloader_tests";
            static char* argv[] = {name, nullptr};
            // Not deleted here, so the application outlasts the suite and a later check of
            // instance() finds it.
            new QCoreApplication(argc, argv);
        }
    }

    // With a single thread, loads run one after another. Holding one file thus keeps all later
    // ones in the queue, which makes the checks for loads that never started certain instead of a
    // matter of timing.
    void SetUp() override { m_pool.setMaxThreadCount(1); }

    // Picture files whose loads the counting source sees.
    std::vector<tagLOADREQUEST> Pictures(const std::string& prefix, int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(PictureName(prefix, i));
            m_folder.Write(names.back(), "x");
        }
        return Requests(m_folder, names);
    }

    CDocTestFolder m_folder;
    CCountingPictures m_pictures;
    // Declared last and so destroyed first: the pool's destructor waits for its tasks, which may
    // still be using m_pictures and the files of m_folder.
    QThreadPool m_pool;  // one thread unless a test says otherwise
};

TEST_F(PageLoader, PageArrivesWithEverySlot)
{
    // The order matters, since the index becomes the slot: 0 to 2 are real drawings, the others
    // yield no picture. The last name, gone.jww, is never written, to show that a missing file
    // still fills its slot.
    const std::vector<std::string> names = {"a.dxf", "b.dxf", "c.dxf", "d.png", "e.png", "f.zzqx", "g.jww", "gone.jww"};
    for (size_t i = 0; i < 3; ++i)
        m_folder.Write(names[i], LineDxf(100 * static_cast<int>(i + 1)));
    m_folder.Write("d.png", "x");
    m_folder.Write("e.png", "x");
    m_folder.Write("f.zzqx", "\x01\x02\x03");
    m_folder.Write("g.jww", "not a drawing");
    const CCountingPictures unreadable(false);
    CPageLoader loader;  // the program's worker pool
    tagRECORD record;
    Record(loader, record);

    // The context does not ask for deferred icons, so the checks below also show that the loader
    // defers them by itself.
    const uint64_t generation = loader.LoadPage(Requests(m_folder, names), MakeContext(&unreadable));
    EXPECT_EQ(loader.GetGeneration(), generation);
    EXPECT_TRUE(loader.IsLoading());
    ASSERT_TRUE(WaitForPage(loader, record, generation));

    EXPECT_FALSE(loader.IsLoading());
    ASSERT_EQ(record.finished.size(), 1u);
    EXPECT_FALSE(record.finished[0].second);
    ASSERT_EQ(record.docs.size(), names.size());
    // The number of deliveries equals the number of names, so a set of the same size proves that
    // no slot came twice and none was left out.
    std::set<int> seenSlots;
    for (const tagDELIVERY& d : record.docs) {
        EXPECT_EQ(d.generation, generation);
        seenSlots.insert(d.slot);
        const CDrawDoc& doc = *d.doc;
        EXPECT_EQ(doc.GetFileName(), names[static_cast<size_t>(d.slot)]);
        if (d.slot < 3) {
            EXPECT_EQ(doc.GetStore().Lines().size(), 1u) << doc.GetFileName();
        } else {
            // Nothing here decodes: every other file asks for its icon, which stays the UI's.
            EXPECT_FALSE(doc.GetIconType().empty()) << doc.GetFileName();
            EXPECT_TRUE(doc.GetIcon().IsEmpty()) << doc.GetFileName();
        }
    }
    EXPECT_EQ(seenSlots.size(), names.size());
    // The missing file is announced too, and the names come without their folder.
    EXPECT_EQ(record.loading, std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(unreadable.IconCalls(), 0);
}

TEST_F(PageLoader, DeferredIconDocumentHasAnIconTypeAndNoIconUntilSupplied)
{
    const std::string path = m_folder.Write("plan.zzqx", "\x01\x02\x03");
    const CCountingPictures unreadable(false);
    tagDOCCONTEXT context = MakeContext(&unreadable);
    // With this flag, Load only notes which type of icon is needed and does not call the picture
    // source for it.
    context.bDeferIcon = true;
    CDrawDoc deferred(context);
    deferred.Load(path);
    EXPECT_EQ(deferred.GetIconType(), GetFileIconType(path));
    EXPECT_FALSE(deferred.GetIconType().empty());
    EXPECT_TRUE(deferred.GetIcon().IsEmpty());
    EXPECT_EQ(unreadable.IconCalls(), 0);

    tagPICTURE icon;
    icon.width = icon.height = 1;
    icon.stride = 4;
    icon.bits.assign(4, 0x80);
    deferred.SupplyIcon(icon);
    EXPECT_FALSE(deferred.GetIcon().IsEmpty());

    // The command line and the thumbnailer keep getting theirs at once.
    CDrawDoc direct(MakeContext(&unreadable));
    direct.Load(path);
    // An icon type stands for an icon still awaited. Here the source was asked during Load, so
    // nothing is awaited, even though the picture it gave was empty.
    EXPECT_TRUE(direct.GetIconType().empty());
    EXPECT_EQ(unreadable.IconCalls(), 1);
}

// Records the sizes it was asked to paint; the picture's one pixel says which document it was.
class CFakeCellPainter : public CCellPainter {
public:
    // Painting happens on worker threads, hence the lock. The returned picture is not empty, and
    // that is how the test tells a painted document from an unpainted one.
    tagPICTURE PaintContent(const CDrawDoc&, int width, int height, double ratio, uint32_t background,
                            bool antialias) const override
    {
        std::lock_guard lock(m_mutex);
        m_vecCalls.push_back({width, height, ratio, background, antialias});
        tagPICTURE picture;
        picture.width = picture.height = 1;
        picture.stride = 4;
        picture.bits.assign(4, 0xFF);
        return picture;
    }
    struct tagCALL {
        int width;
        int height;
        double ratio;
        uint32_t background;
        bool antialias;
    };
    // Returns a copy made under the lock, so the caller can read it without holding anything.
    std::vector<tagCALL> Calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_vecCalls;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::vector<tagCALL> m_vecCalls;
};

TEST_F(PageLoader, DrawingAreasArePaintedAheadButNotWhereAnIconIsAwaited)
{
    m_folder.Write("a.dxf", LineDxf(100));
    m_folder.Write("b.zzqx", "\x01\x02");
    std::vector<tagLOADREQUEST> page = Requests(m_folder, {"a.dxf", "b.zzqx", "c.dxf"});
    m_folder.Write("c.dxf", LineDxf(50));
    // All three requests get a size first; then the third loses its width. That gives one slot for
    // each case: 0 is painted, 1 has a size but awaits an icon, 2 is a drawing without a size.
    for (tagLOADREQUEST& request : page) {
        request.paintWidth = 120;
        request.paintHeight = 80;
    }
    page[2].paintWidth = 0;  // no size: the cell paints itself
    const CFakeCellPainter painter;
    const CCountingPictures unreadable(false);  // b.zzqx waits for its icon
    tagDOCCONTEXT context = MakeContext(&unreadable);
    context.painter = &painter;
    context.paintRatio = 2;
    context.clrBackground = 0xFFFFFF;
    context.bAntialias = false;
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    ASSERT_TRUE(WaitForPage(loader, record, loader.LoadPage(page, context)));

    ASSERT_EQ(record.docs.size(), 3u);
    for (const tagDELIVERY& d : record.docs) {
        const tagPAINTEDCONTENT& painted = d.doc->GetPaintedContent();
        EXPECT_EQ(!painted.picture.IsEmpty(), d.slot == 0) << d.slot;
    }
    const auto calls = painter.Calls();
    // A single call also rules out content that was painted for slots 1 or 2 and then thrown away.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].width, 120);
    EXPECT_EQ(calls[0].height, 80);
    EXPECT_EQ(calls[0].ratio, 2);
    EXPECT_EQ(calls[0].background, 0xFFFFFFu);
    EXPECT_FALSE(calls[0].antialias);
}

TEST_F(PageLoader, SupersededPageNeverArrivesUnderTheNewGeneration)
{
    const std::vector<tagLOADREQUEST> first = Pictures("a", 3);
    const std::vector<tagLOADREQUEST> second = Pictures("b", 2);
    m_pictures.HoldLoadOf("a0.png");
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);

    const uint64_t old = loader.LoadPage(first, MakeContext(&m_pictures));
    // Makes sure a0 is running before the second page is asked for. Otherwise a0 could still be
    // queued and be dropped with a1 and a2, and its count of 1 below would not hold.
    ASSERT_TRUE(m_pictures.WaitUntilHeld());
    const uint64_t current = loader.LoadPage(second, MakeContext(&m_pictures));
    m_pictures.OpenGate();
    Drain(m_pool);

    EXPECT_NE(old, current);
    EXPECT_TRUE(record.DocsOf(old).empty());
    const std::vector<tagDELIVERY> docs = record.DocsOf(current);
    ASSERT_EQ(docs.size(), 2u);
    for (const tagDELIVERY& d : docs)
        EXPECT_EQ(d.doc->GetPathName(), second[static_cast<size_t>(d.slot)].path);
    // The order is part of the check: the old page is reported as cancelled before the new one is
    // reported as complete.
    EXPECT_EQ(record.finished, (std::vector<std::pair<uint64_t, bool>>{{old, true}, {current, false}}));
    // The superseded page's loads that had not started never run.
    EXPECT_EQ(m_pictures.LoadsOf("a0.png"), 1);
    EXPECT_EQ(m_pictures.LoadsOf("a1.png"), 0);
    EXPECT_EQ(m_pictures.LoadsOf("a2.png"), 0);
}

TEST_F(PageLoader, PrefetchedPageIsDeliveredBeforeLoadPageReturns)
{
    m_pool.setMaxThreadCount(3);
    const std::vector<tagLOADREQUEST> page = Pictures("p", 4);
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    loader.Prefetch(page, MakeContext(&m_pictures));
    // Lets the prefetched documents reach the loader. Without this they would still be on their
    // way, and LoadPage could not hand them over at once.
    Drain(m_pool);
    EXPECT_EQ(loader.GetPrefetchCount(), 4u);
    EXPECT_TRUE(record.docs.empty());
    EXPECT_TRUE(record.loading.empty());  // the progress label is the current page's

    const uint64_t generation = loader.LoadPage(page, MakeContext(&m_pictures));
    // No event has been processed since LoadPage was called, so these four were emitted from
    // within it.
    EXPECT_EQ(record.DocsOf(generation).size(), 4u);
    EXPECT_FALSE(loader.IsLoading());
    // The documents have moved from the prefetch store to the page; the loader keeps none for a
    // second use.
    EXPECT_EQ(loader.GetPrefetchCount(), 0u);
    EXPECT_TRUE(record.finished.empty());  // from the event loop, after LoadPage returned
    Drain(m_pool);
    EXPECT_EQ(record.finished, (std::vector<std::pair<uint64_t, bool>>{{generation, false}}));
    EXPECT_EQ(record.docs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_pictures.LoadsOf(PictureName("p", i)), 1) << i;
}

TEST_F(PageLoader, PrefetchStillLoadingOrQueuedIsTakenOverNotLoadedTwice)
{
    // One worker: p0 is being loaded when the page asks for it, p1 and p2 still wait in the queue.
    const std::vector<tagLOADREQUEST> page = Pictures("p", 3);
    m_pictures.HoldLoadOf("p0.png");
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    loader.Prefetch(page, MakeContext(&m_pictures));
    ASSERT_TRUE(m_pictures.WaitUntilHeld());

    const uint64_t generation = loader.LoadPage(page, MakeContext(&m_pictures));
    // Loading is still true because p0 is held in the worker and the other two have not started.
    EXPECT_TRUE(loader.IsLoading());
    m_pictures.OpenGate();
    Drain(m_pool);

    const std::vector<tagDELIVERY> docs = record.DocsOf(generation);
    ASSERT_EQ(docs.size(), 3u);
    std::set<int> seenSlots;
    for (const tagDELIVERY& d : docs) {
        seenSlots.insert(d.slot);
        EXPECT_EQ(d.doc->GetPathName(), page[static_cast<size_t>(d.slot)].path);
    }
    EXPECT_EQ(seenSlots.size(), 3u);
    // One entry only: a prefetch has no page of its own to finish, and taking it over does not
    // cancel anything.
    EXPECT_EQ(record.finished, (std::vector<std::pair<uint64_t, bool>>{{generation, false}}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_pictures.LoadsOf(PictureName("p", i)), 1) << i;
}

TEST_F(PageLoader, PrefetchUnderAnotherContextIsLoadedAgain)
{
    m_pool.setMaxThreadCount(2);
    const std::vector<tagLOADREQUEST> page = Pictures("p", 2);
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    loader.Prefetch(page, MakeContext(&m_pictures, 256));
    Drain(m_pool);
    // The contexts differ only in the second argument, 256 against 128, which is enough to make
    // the prefetched documents unfit for this page.
    const uint64_t generation = loader.LoadPage(page, MakeContext(&m_pictures, 128));
    EXPECT_TRUE(record.docs.empty());
    Drain(m_pool);
    ASSERT_EQ(record.DocsOf(generation).size(), 2u);
    // One load came from the prefetch and one from the page.
    EXPECT_EQ(m_pictures.LoadsOf("p0.png"), 2);
    EXPECT_EQ(m_pictures.LoadsOf("p1.png"), 2);
}

TEST_F(PageLoader, DropPrefetchFreesTheDocuments)
{
    m_pool.setMaxThreadCount(2);
    const std::vector<tagLOADREQUEST> page = Pictures("p", 3);
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    loader.Prefetch(page, MakeContext(&m_pictures));
    Drain(m_pool);
    ASSERT_EQ(loader.GetPrefetchCount(), 3u);
    loader.DropPrefetch();
    EXPECT_EQ(loader.GetPrefetchCount(), 0u);

    const uint64_t generation = loader.LoadPage(page, MakeContext(&m_pictures));
    // Nothing is handed over inside LoadPage, in contrast to a page whose prefetch was kept.
    EXPECT_TRUE(record.docs.empty());
    Drain(m_pool);
    EXPECT_EQ(record.DocsOf(generation).size(), 3u);
    EXPECT_EQ(m_pictures.LoadsOf("p1.png"), 2);
}

TEST_F(PageLoader, CancelDropsWhatHasNotStartedAndShowsWhatLoads)
{
    const std::vector<tagLOADREQUEST> page = Pictures("p", 3);
    m_pictures.HoldLoadOf("p0.png");
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    const uint64_t generation = loader.LoadPage(page, MakeContext(&m_pictures));
    ASSERT_TRUE(m_pictures.WaitUntilHeld());

    loader.CancelPending();
    EXPECT_FALSE(loader.IsLoading());
    // Drain cannot be used yet, as it would wait for the worker that is still held. The cancelled
    // page is reported without waiting for that load.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(record.finished, (std::vector<std::pair<uint64_t, bool>>{{generation, true}}));
    m_pictures.OpenGate();
    Drain(m_pool);

    // The load that was running when the user cancelled still shows in its cell.
    const std::vector<tagDELIVERY> docs = record.DocsOf(generation);
    // The generation is still the current one, since cancelling starts no new page; that is why
    // the late document is accepted here but not after a second LoadPage.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].slot, 0);
    EXPECT_EQ(m_pictures.LoadsOf("p1.png"), 0);
    EXPECT_EQ(m_pictures.LoadsOf("p2.png"), 0);
    // The late delivery must not report the page as finished a second time.
    EXPECT_EQ(record.finished.size(), 1u);
}

TEST_F(PageLoader, LoaderGoesWhileAWorkerIsStuck)
{
    const std::vector<tagLOADREQUEST> page = Pictures("p", 2);
    m_pictures.HoldLoadOf("p0.png");
    // Held by pointer so that the loader can be destroyed in the middle of the test, while the
    // pool, the source and the record live on.
    auto loader = std::make_unique<CPageLoader>(m_pool);
    tagRECORD record;
    Record(*loader, record);
    loader->LoadPage(page, MakeContext(&m_pictures));
    ASSERT_TRUE(m_pictures.WaitUntilHeld());
    // Waits its bounded time for the stuck load, then goes; the load ends later into nothing.
    loader.reset();
    // The load resumes only now, with the loader gone, so its result has nowhere to be delivered.
    m_pictures.OpenGate();
    Drain(m_pool);
    EXPECT_TRUE(record.docs.empty());
    EXPECT_EQ(m_pictures.LoadsOf("p1.png"), 0);
}

TEST_F(PageLoader, EmptyPageFinishesFromTheEventLoop)
{
    CPageLoader loader(m_pool);
    tagRECORD record;
    Record(loader, record);
    const uint64_t generation = loader.LoadPage({}, MakeContext(&m_pictures));
    EXPECT_FALSE(loader.IsLoading());
    // Even with nothing to load, the end is posted and not emitted inside LoadPage, so a caller
    // gets the generation before it hears that the page finished.
    EXPECT_TRUE(record.finished.empty());
    Drain(m_pool);
    EXPECT_EQ(record.finished, (std::vector<std::pair<uint64_t, bool>>{{generation, false}}));
}

TEST(WorkerPool, HasAThreadPerCore)
{
    EXPECT_EQ(GetWorkerPool().maxThreadCount(), QThread::idealThreadCount());
    // Compares addresses: the worker pool is Qt's global pool itself, not another one of the same
    // size.
    EXPECT_EQ(&GetWorkerPool(), QThreadPool::globalInstance());
}

TEST_F(PageLoader, TasksRunOnTheirPoolAndPostsOnTheUiThreadWhileTheReceiverLives)
{
    m_pool.setMaxThreadCount(4);
    constexpr int kTasks = 64;
    std::atomic<int> onPool{0};
    auto alive = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    // Both pointers are made on this thread before any task starts. A QPointer turns null when its
    // object is destroyed, which lets a post find out that its receiver is gone.
    const QPointer<QObject> aliveReceiver(alive.get());
    const QPointer<QObject> goneReceiver(gone.get());
    std::vector<int> posted;  // touched on this thread only
    QThread* const uiThread = QThread::currentThread();
    bool onlyOnUiThread = true;
    for (int i = 0; i < kTasks; ++i)
        StartOnWorkers(
            [&, i] {
                // Up to four workers pass here at once, so the counter is atomic.
                if (m_pool.contains(QThread::currentThread()))
                    ++onPool;
                // The index is captured by value because the loop has moved on when this runs; the
                // rest can be references, as the events are handled below while the locals still
                // exist.
                PostToUiThread(aliveReceiver, [&, i] {
                    onlyOnUiThread = onlyOnUiThread && QThread::currentThread() == uiThread;
                    posted.push_back(i);
                });
                PostToUiThread(goneReceiver, [&] { posted.push_back(-1); });
            },
            m_pool);
    m_pool.waitForDone();
    // The order of these steps is the test: all 128 posts are queued, then one receiver dies, and
    // only then are events handled. The 64 posts to it must vanish.
    gone.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(onPool, kTasks);
    EXPECT_TRUE(onlyOnUiThread);
    // Four workers post in no fixed order, so the numbers are sorted before they are compared.
    std::sort(posted.begin(), posted.end());
    // A post that ran for the dead receiver would add a -1 and push the size above 64.
    ASSERT_EQ(posted.size(), static_cast<size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i)
        EXPECT_EQ(posted[static_cast<size_t>(i)], i);
}

}  // namespace
