// The main window on a fixed folder of corpus drawings at a fixed size, compared with reviewed
// screenshots in golden/: one, 4 and 16 cells on black and on white, and the tree beside the
// details list. ZUM_UPDATE_GOLDEN=1 writes them instead (look at every one before committing it).
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "app/ui/tests/windowfixture.h"
#include "resources/commandids.h"
#include "tests/imagecompare.h"

namespace {

// Grabs the started window as an image and measures how far it differs from a stored PNG. A test
// copies its drawings, starts the window with settings written beforehand, runs the command for
// the wanted layout and compares last. Whatever would change from run to run, such as the folder's
// name, the window's size or the files' times, is pinned before the grab.
constexpr int kWidth = 1024;
constexpr int kHeight = 700;
// As a share of 1024 x 700 = 716800 pixels this lets about 2867 differ.
constexpr double kMaxDiffering = 0.004;

struct tagSHOTCASE {
    int division;
    bool bWhite;
    const char* name;
};

constexpr tagSHOTCASE kShots[] = {
    {kCmdDivide1, false, "window-1-black"},  {kCmdDivide1, true, "window-1-white"},
    {kCmdDivide4, false, "window-4-black"},  {kCmdDivide4, true, "window-4-white"},
    {kCmdDivide16, false, "window-16-black"}, {kCmdDivide16, true, "window-16-white"},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// tagSHOTCASE.
void PrintTo(const tagSHOTCASE& shot, std::ostream* out)
{
    *out << shot.name;
}

class CGoldenWindow : public CWindowFixture {
protected:
    void StartAtTheFixedSize(const std::string& settings)
    {
        WriteSettings(settings);
        Start();
        m_app->GetMainFrame()->resize(kWidth, kHeight);
    }

    // The ASSERT macros return from this function only, not from the test, so callers make it
    // their last step.
    void ExpectLikeGolden(const char* name)
    {
        // The temporary folder's name differs from run to run (and with TMPDIR): the pane
        // names a fixed one.
        m_app->GetFolderFrame()->SetFolder(QString::fromUtf8("/home/user/図面/2026/"));
        const QImage image = m_app->GetMainFrame()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The grab is measured in device pixels, so this holds only at a pixel ratio of 1.
        ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
        const QString golden = QStringLiteral(ZUM_GOLDEN_DIR "/%1.png").arg(QString::fromLatin1(name));
        // Only the variable's presence counts: even "0" writes the image.
        if (std::getenv("ZUM_UPDATE_GOLDEN") != nullptr) {
            ASSERT_TRUE(image.save(golden, "PNG"));
            return;
        }
        // A file that cannot be read gives a null image, which stays null through the conversion
        // and is caught below.
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << "missing golden image " << golden.toStdString();
        ASSERT_EQ(expected.size(), image.size());
        EXPECT_LE(DifferingShare(image, expected), kMaxDiffering) << name;
    }
};

class WindowGoldenTest : public CGoldenWindow, public testing::WithParamInterface<tagSHOTCASE> {};

TEST_P(WindowGoldenTest, MatchesReviewedScreenshot)
{
    const tagSHOTCASE& shot = GetParam();
    if (!CopyDrawings(20))
        GTEST_SKIP() << "no corpus drawings";
    StartAtTheFixedSize(std::string("[Settings]\nBack_Color=") + (shot.bWhite ? "ffffff" : "0") + "\nDrive_X=180\n");
    Run(shot.division);
    ExpectLikeGolden(shot.name);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowGoldenTest, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<tagSHOTCASE>& info) {
                             // googletest takes only letters, digits and underscores in these
                             // names, so "window-1-black" becomes "window_1_black"; the image file
                             // keeps its hyphens.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

class WindowListGoldenTest : public CGoldenWindow {};

// The tree beside the details list, every information column read, the files' times fixed.
TEST_F(WindowListGoldenTest, TreeAndDetailsListMatchTheReviewedScreenshot)
{
    if (!CopyDrawings(20))
        GTEST_SKIP() << "no corpus drawings";
    // Years count from 1900 and months from 0, so this is 1 April 2026, 9:00 local time; -1 leaves
    // daylight saving to mktime.
    std::tm fixed{};
    fixed.tm_year = 2026 - 1900;
    fixed.tm_mon = 3;
    fixed.tm_mday = 1;
    fixed.tm_hour = 9;
    fixed.tm_isdst = -1;
    const auto time = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&fixed)));
    // The times are set before the window starts, so the list first reads the files with them.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        std::filesystem::last_write_time(entry.path(), time);
    StartAtTheFixedSize("[Settings]\nDrive_X=180\n");
    Run(kCmdListDetails);
    CFileListView* list = m_app->GetFileList();
    ASSERT_NE(list, nullptr);
    const int rows = list->GetModel().rowCount();
    // With no rows the wait below would succeed at once and prove nothing.
    ASSERT_GT(rows, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int row = 0; row < rows; ++row)
                if (!list->GetModel().HasRowInfo(list->GetModel().GetEntry(row)))
                    return false;
            return true;
        },
        20000));
    QCoreApplication::processEvents();
    ExpectLikeGolden("window-list-details");
}

}  // namespace
