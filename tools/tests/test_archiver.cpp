// Archives made, added to and freshened with the real archivers, and listed back.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>
#include <utime.h>

#include "platform/processrunner.h"
#include "tools/archiver.h"

namespace {

using FNames = std::vector<std::string>;

// Each test runs once for ZIP and once for LZH, with GetParam() giving the type. googletest builds
// a new fixture for each run, so each starts in an empty temporary folder, which QTemporaryDir
// removes afterwards.
class ArchiverTest : public testing::TestWithParam<EArchiveType> {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without this archiver
        // reports a skip and not a failure.
        if (FindProgram(ArchiverProgram(GetParam())).empty())
            GTEST_SKIP() << ArchiverProgram(GetParam()) << " is not installed";
        // The closing "/" is needed because the helpers append file names directly.
        m_strFolder = m_dir.path().toStdString() + "/";
    }
    // Sets a fixed file time, so that which file is newer depends on the time passed in and not on
    // the speed of the test.
    void Write(const std::string& name, const std::string& text, time_t time = 1600000000)
    {
        // The temporary stream closes at the end of this statement. The time has to be set after
        // that, or the write would replace it.
        std::ofstream(m_strFolder + name) << text;
        const utimbuf times{time, time};
        utime((m_strFolder + name).c_str(), &times);
    }
    std::string Archive() const { return m_strFolder + (GetParam() == EArchiveType::Zip ? "書庫.zip" : "書庫.lzh"); }
    // Members are names relative to the test folder, not paths. Successive calls in one test work
    // on the same archive.
    tagARCHIVERESULT Run(const FNames& members, bool freshen = false)
    {
        tagARCHIVEJOB job;
        job.type = GetParam();
        job.folder = m_strFolder;
        job.archive = Archive();
        job.members = members;
        job.freshen = freshen;
        return RunArchiveJob(job);
    }
    // Puts both sides of a comparison in one order, so the tests do not depend on the order in
    // which an archiver lists its members.
    FNames Sorted(FNames names) const
    {
        std::sort(names.begin(), names.end());
        return names;
    }
    // Only the archive and the members: no work copy left beside it.
    FNames FolderEntries() const
    {
        // QDir::Hidden makes a leftover whose name starts with "." show up too.
        FNames names;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            names.push_back(name.toStdString());
        return Sorted(names);
    }

    QTemporaryDir m_dir;
    std::string m_strFolder;
};

// Three runs build on one another: the first makes the archive, the second adds a file, the third
// freshens. The ASSERT lines stop the test early, because a later step means nothing without the
// archive of the step before.
TEST_P(ArchiverTest, MakesAddsAndFreshens)
{
    Write("図面 1.jww", "one");
    Write("-a.txt", "dash");
    Write("it's \"q\".dxf", "quote");
    tagARCHIVERESULT made = Run({"図面 1.jww", "-a.txt"});
    ASSERT_EQ(made.status, EArchiveStatus::Ok) << made.detail;
    EXPECT_FALSE(made.existedBefore);
    bool ok = false;
    EXPECT_EQ(Sorted(ListArchive(GetParam(), Archive(), &ok)), (FNames{"-a.txt", "図面 1.jww"}));
    EXPECT_TRUE(ok);
    // The name's bytes as other tools read them: UTF-8 in the ZIP, code page 932 in the LZH.
    std::ifstream file(Archive(), std::ios::binary);
    // Both formats store member names uncompressed, so a plain search through the bytes finds
    // them.
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(bytes.find(GetParam() == EArchiveType::Zip ? "図面 1.jww" : "\x90\x7d\x96\xca 1.jww"), std::string::npos);

    const tagARCHIVERESULT added = Run({"it's \"q\".dxf"});
    ASSERT_EQ(added.status, EArchiveStatus::Ok) << added.detail;
    EXPECT_TRUE(added.existedBefore);
    EXPECT_EQ(Sorted(ListArchive(GetParam(), Archive())), (FNames{"-a.txt", "it's \"q\".dxf", "図面 1.jww"}));

    // A freshen replaces what the archive has and adds nothing new.
    Write("図面 1.jww", "one, newer", 1700000000);
    // This file lies in the folder but not in the archive, so it shows whether the freshen adds
    // anything.
    Write("new.jww", "not added");
    // A freshen gets no member list; what it works on comes from the archive.
    const tagARCHIVERESULT fresh = Run({}, true);
    ASSERT_EQ(fresh.status, EArchiveStatus::Ok) << fresh.detail;
    EXPECT_EQ(Sorted(ListArchive(GetParam(), Archive())), (FNames{"-a.txt", "it's \"q\".dxf", "図面 1.jww"}));
    // new.jww is expected here because the folder still holds it. The substr takes the folder off
    // the archive's path.
    EXPECT_EQ(FolderEntries(), Sorted({"-a.txt", "it's \"q\".dxf", "new.jww", Archive().substr(m_strFolder.size()), "図面 1.jww"}));
}

// A run that fails leaves the old archive byte for byte and no work copy.
TEST_P(ArchiverTest, AFailedRunKeepsTheOldArchive)
{
    Write("a.jww", "a");
    ASSERT_EQ(Run({"a.jww"}).status, EArchiveStatus::Ok);
    std::ifstream before(Archive(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});
    // One member exists and one does not: the run has to fail as a whole and not store just the
    // file it found.
    const tagARCHIVERESULT failed = Run({"a.jww", "missing.jww"});
    EXPECT_EQ(failed.status, EArchiveStatus::Failed);
    std::ifstream after(Archive(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes);
    EXPECT_EQ(FolderEntries(), Sorted({"a.jww", Archive().substr(m_strFolder.size())}));
}

TEST_P(ArchiverTest, ADamagedArchiveIsNotReplaced)
{
    // Write puts the folder in front itself, so the archive's path is passed without it.
    Write(Archive().substr(m_strFolder.size()), "not an archive at all, but the user's bytes");
    Write("a.jww", "a");
    // Any status but Ok passes, as the two archivers need not fail in the same way.
    EXPECT_NE(Run({"a.jww"}).status, EArchiveStatus::Ok);
    std::ifstream after(Archive());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), "not an archive at all, but the user's bytes");
    // A freshen of the same damaged file must not report success either.
    EXPECT_NE(Run({}, true).status, EArchiveStatus::Ok);
}

// The lambda gives the runs readable endings, Zip and Lzh, in place of the indexes 0 and 1.
// googletest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Kinds, ArchiverTest, testing::Values(EArchiveType::Zip, EArchiveType::Lzh),
                         [](const auto& info) { return info.param == EArchiveType::Zip ? "Zip" : "Lzh"; });

// Stands outside the fixture, whose SetUp would skip it where no archiver is installed.
TEST(Archiver, AMissingProgramIsReported)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    // The values go in by position: type, folder, archive, members, freshen. A change in the order
    // of the struct's fields has to be followed here.
    tagARCHIVEJOB job{EArchiveType::Zip, "/tmp/", "/tmp/x.zip", {"a"}, false};
    const tagARCHIVERESULT result = RunArchiveJob(job);
    // PATH belongs to the whole process, so it is put back at once; tests that run later have to
    // find the archivers again.
    qputenv("PATH", path);
    EXPECT_EQ(result.status, EArchiveStatus::NoProgram);
    EXPECT_EQ(result.detail, "7z");
}

}  // namespace
