// The information prober: requested entries arrive on this thread, a newer folder drops older
// results.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <map>

#include "browse/infoprober.h"
#include "browse/tests/tempfolder.h"

namespace {

// Runs the prober over a real folder holding a plain file, a dot file and a FIFO, on a pool of two
// threads. A connected lambda files the delivered rows in a map by generation and entry index, so
// a test can tell which Start a row came from. The tests call Start, then ask for entries, then
// Drain, and read the map after that.
class InfoProberTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Queued events need an application object, so one is made if there is none and stays
        // alive until the process ends. QCoreApplication keeps references to argc and argv, hence
        // the statics.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }
    void SetUp() override
    {
        m_pool.setMaxThreadCount(2);
        ASSERT_TRUE(m_folder.AddFile("a.txt"));
        ASSERT_TRUE(m_folder.AddFile(".b.jww"));
        ASSERT_TRUE(m_folder.AddFifo("pipe.txt"));
        QObject::connect(&m_prober, &CInfoProber::infoReady,
                         [this](uint64_t generation, const std::vector<tagPROBERESULT>& results) {
                             for (const tagPROBERESULT& r : results)
                                 m_results[{generation, r.entry}] = r.info;
                         });
    }
    // Waits for the workers first and delivers afterwards; the other way round, rows posted by a
    // worker still running would stay undelivered.
    void Drain()
    {
        m_pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    std::vector<std::string> Paths() const
    {
        return {m_folder.GetPath() + "a.txt", m_folder.GetPath() + ".b.jww", m_folder.GetPath() + "pipe.txt"};
    }

    CBrowseTestFolder m_folder;
    QThreadPool m_pool;
    // Declared after the pool it points to, so it is destroyed before it.
    CInfoProber m_prober{&m_pool};
    std::map<std::pair<uint64_t, int>, tagROWINFO> m_results;
};

}  // namespace

TEST_F(InfoProberTest, RequestedEntriesArrive)
{
    const uint64_t generation = m_prober.Start(Paths(), {"txt"});
    m_prober.RequestAll({0, 1, 2});
    m_prober.Request(1);   // again: read once
    m_prober.Request(7);   // outside: ignored
    m_prober.Request(-1);
    Drain();
    ASSERT_EQ(m_results.size(), 3u);
    EXPECT_EQ(m_results[std::make_pair(generation, 1)].attributes, "H");
    // The FIFO is not opened (a read would wait for a writer): empty texts, and the test ends.
    EXPECT_EQ(m_results[std::make_pair(generation, 2)].version, "");
}

TEST_F(InfoProberTest, NewerGenerationDropsOlderResults)
{
    const uint64_t first = m_prober.Start(Paths(), {});
    m_prober.RequestAll({0, 1});
    m_pool.waitForDone();  // the results wait in the event queue
    // Starting here, before any delivery, is what makes the first two rows outdated.
    const uint64_t second = m_prober.Start(Paths(), {});
    EXPECT_GT(second, first);
    m_prober.Request(0);
    Drain();
    EXPECT_EQ(m_results.count(std::make_pair(first, 0)), 0u);
    EXPECT_EQ(m_results.count(std::make_pair(first, 1)), 0u);
    EXPECT_EQ(m_results.count(std::make_pair(second, 0)), 1u);
    EXPECT_EQ(m_results.size(), 1u);
}

TEST_F(InfoProberTest, CancelStopsWaitingRequests)
{
    m_prober.Start(Paths(), {});
    m_prober.Cancel();
    m_prober.RequestAll({0, 1, 2});
    Drain();
    EXPECT_TRUE(m_results.empty());
}
