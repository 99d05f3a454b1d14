// Every corpus file loaded, probed and painted on many threads at once gives exactly what one
// thread gives: the same records, header and caption texts, information columns and pixels.
// Under ThreadSanitizer (make test-tsan) it is the check that the readers and probes share
// nothing between threads.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/drawdoc.h"
#include "display/pageloader.h"
#include "display/ui/cellimage.h"
#include "display/ui/iconcache.h"
#include "display/ui/qtpicturesource.h"
#include "info/fileinformation.h"
#include "info/summaryinformation.h"
#include "tests/corpusfiles.h"

namespace {

constexpr int kThreads = 24;  // more threads than most machines have cores
constexpr int kRounds = 3;
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 120;
constexpr uint32_t kBackground = 0x00FFFFFF;
const std::vector<std::string> kTextExtensions = {"txt"};

// Every file of every corpus folder, in name order.
std::vector<std::string> AllCorpusFiles()
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& folder : std::filesystem::directory_iterator(CorpusDir(), ec)) {
        if (!folder.is_directory())
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path(), ec))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

tagDOCCONTEXT Context(const CPictureSource& pictures, bool deferIcon)
{
    tagDOCCONTEXT context;
    context.thumbSize = std::min(kCellWidth, kCellHeight);
    context.cellHeight = kCellHeight;
    context.cellsPerPage = 4;
    context.clrBackground = kBackground;
    context.textExtensions = kTextExtensions;
    context.pictures = &pictures;
    context.bDeferIcon = deferIcon;
    return context;
}

uint64_t HashBytes(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

void SummarisePicture(std::ostringstream& out, const char* name, const tagPICTURE& picture)
{
    out << name << ' ' << picture.width << 'x' << picture.height << ' ' << static_cast<int>(picture.format) << ' '
        << picture.stride << ' ' << HashBytes(picture.bits) << '\n';
}

// What a user could see of a document, as one text: the load's outcome, the record counts, the
// header and caption texts, every drawn text, the extents, the picture and the icon.
std::string Summarise(const CDrawDoc& doc)
{
    const CDrawStore& store = doc.GetStore();
    std::ostringstream out;
    out.precision(17);
    out << doc.GetKind() << ' ' << doc.IsLoadFailed() << ' ' << LoadStatusName(doc.GetLoadStatus()) << ' '
        << doc.GetViewerMode() << '\n';
    out << store.Lines().size() << ' ' << store.Polys().size() << ' ' << store.Arcs().size() << ' '
        << store.Texts().size() << ' ' << store.TextStyles().size() << ' ' << store.m_nPaletteCount << '\n';
    out << store.m_rcExtents.x1 << ' ' << store.m_rcExtents.y1 << ' ' << store.m_rcExtents.x2 << ' '
        << store.m_rcExtents.y2 << ' ' << store.m_dScale << ' ' << store.m_nPaperCode << '\n';
    out << store.m_strVersion << '|' << store.m_strVersionSuffix << '|' << store.m_strTitle << '|'
        << store.m_strComment << '|' << store.m_strOriginator << '\n';
    for (const tagDRAWTEXT& text : store.Texts())
        out << text.text << '\x1f';
    out << '\n' << doc.GetText() << '\n';
    SummarisePicture(out, "picture", doc.GetPicture());
    SummarisePicture(out, "icon", doc.GetIcon());
    return out.str();
}

std::string InformationText(const std::string& path)
{
    const tagFILEINFORMATION info = GetFileInformation(path, kTextExtensions);
    return info.version + '|' + info.info1 + '|' + info.info2;
}

QImage Paint(const CDrawDoc& doc)
{
    return PaintCellImage(doc, kCellWidth, kCellHeight, kBackground, true);
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a.sizeInBytes() == b.sizeInBytes() &&
           std::memcmp(a.constBits(), b.constBits(), static_cast<size_t>(a.sizeInBytes())) == 0;
}

struct tagREFERENCE {
    std::string summary;
    std::string info;
    QImage image;
};

// Runs work(i) for i = 0 .. count - 1 on kThreads threads that all start at once.
void RunOnThreads(size_t count, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (size_t i = next++; i < count; i = next++)
                work(i);
        });
    for (std::thread& thread : threads)
        thread.join();
}

// Nothing has touched libgsf in this process yet (the suite runs first, and ctest runs each test
// in a process of its own): the Office files' first probes all start at once.
TEST(OfficeProbe, FirstProbesOnManyThreadsAtOnceAgree)
{
    std::vector<std::string> files;
    for (const std::string& path : AllCorpusFiles()) {
        const std::string ext = GetFileExtension(path);
        if (ext == "doc" || ext == "xls" || ext == "ppt")
            files.push_back(path);
    }
    if (files.empty())
        GTEST_SKIP() << "no Office files in " << CorpusDir().string();
    std::vector<std::string> infos(files.size() * kThreads);
    RunOnThreads(infos.size(), [&](size_t i) { infos[i] = InformationText(files[i % files.size()]); });
    for (size_t i = 0; i < infos.size(); ++i)
        EXPECT_EQ(infos[i], InformationText(files[i % files.size()])) << files[i % files.size()];
}

class ThreadedCorpus : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // As the program's main does, before any worker starts.
        InitOfficeProbe();
        s_files = AllCorpusFiles();
        const CQtPictureSource pictures;
        for (const std::string& path : s_files) {
            CDrawDoc doc(Context(pictures, false));
            doc.Load(path);
            s_reference.push_back({Summarise(doc), InformationText(path), Paint(doc)});
        }
    }
    static void TearDownTestSuite()
    {
        s_files.clear();
        s_reference.clear();
    }

    static std::vector<std::string> s_files;
    static std::vector<tagREFERENCE> s_reference;
    CQtPictureSource m_pictures;
    CIconCache m_icons;
};

std::vector<std::string> ThreadedCorpus::s_files;
std::vector<tagREFERENCE> ThreadedCorpus::s_reference;

TEST_F(ThreadedCorpus, LoadsProbesAndPaintsOnManyThreadsAsOnOne)
{
    if (s_files.empty())
        GTEST_SKIP() << CorpusMissing(CorpusDir());
    const size_t n = s_files.size();
    std::vector<std::shared_ptr<CDrawDoc>> docs(n * kRounds);
    std::vector<std::string> infos(n * kRounds);
    RunOnThreads(docs.size(), [&](size_t i) {
        docs[i] = std::make_shared<CDrawDoc>(Context(m_pictures, true));
        docs[i]->Load(s_files[i % n]);
        infos[i] = InformationText(s_files[i % n]);
    });
    // The icons are the user-interface thread's, as in the window.
    for (const auto& doc : docs)
        SupplyIcon(*doc, m_icons);
    std::vector<QImage> images(docs.size());
    RunOnThreads(docs.size(), [&](size_t i) { images[i] = Paint(*docs[i]); });

    for (size_t i = 0; i < docs.size(); ++i) {
        const tagREFERENCE& reference = s_reference[i % n];
        SCOPED_TRACE(s_files[i % n] + " round " + std::to_string(i / n));
        EXPECT_EQ(Summarise(*docs[i]), reference.summary);
        EXPECT_EQ(infos[i], reference.info);
        EXPECT_TRUE(SamePixels(images[i], reference.image));
    }
}

TEST_F(ThreadedCorpus, PageLoaderDeliversWhatOneThreadLoads)
{
    if (s_files.empty())
        GTEST_SKIP() << "no corpus files in " << CorpusDir().string();
    std::vector<tagLOADREQUEST> requests;
    for (size_t i = 0; i < s_files.size(); ++i)
        requests.push_back({static_cast<int>(i), static_cast<int>(i), s_files[i]});
    CPageLoader loader;
    std::vector<std::shared_ptr<CDrawDoc>> docs(s_files.size());
    int delivered = 0;
    QObject::connect(&loader, &CPageLoader::docLoaded, [&](uint64_t generation, int slot, std::shared_ptr<CDrawDoc> doc) {
        if (generation == loader.GetGeneration()) {
            docs[static_cast<size_t>(slot)] = std::move(doc);
            ++delivered;
        }
    });
    const tagDOCCONTEXT context = Context(m_pictures, false);
    // Once straight, once taken over from a prefetch that has only just started.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "page" : "prefetched page");
        docs.assign(s_files.size(), nullptr);
        delivered = 0;
        if (pass == 1)
            loader.Prefetch(requests, context);
        QEventLoop loop;
        const auto connection = QObject::connect(&loader, &CPageLoader::pageFinished, &loop, &QEventLoop::quit);
        loader.LoadPage(requests, context);
        QTimer::singleShot(std::chrono::minutes(10), &loop, &QEventLoop::quit);
        if (loader.IsLoading() || delivered < static_cast<int>(requests.size()))
            loop.exec();
        QObject::disconnect(connection);
        ASSERT_EQ(delivered, static_cast<int>(requests.size()));
        for (size_t i = 0; i < docs.size(); ++i) {
            SCOPED_TRACE(s_files[i]);
            ASSERT_TRUE(docs[i]);
            SupplyIcon(*docs[i], m_icons);
            EXPECT_EQ(Summarise(*docs[i]), s_reference[i].summary);
        }
    }
}

}  // namespace
