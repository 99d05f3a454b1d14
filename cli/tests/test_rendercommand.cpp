// `zumira6-cli render`: the arguments, the written PNG and PDF, the icon of a file that cannot be
// shown, an output that cannot be written.
#include "cli/rendercommand.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/exitcodes.h"
#include "cli/tests/commandrun.h"

namespace {

// Tests the render command, first its option parser alone and then whole runs that write a PNG or
// PDF. RunRender captures status and error output, and the fixture gives a test a temporary folder
// that holds both its outputs and its settings. The written images are loaded again and checked
// for size and content, the PDF for its opening bytes. The failure tests separate a file that
// opens but cannot be shown, which still succeeds with an icon, from a missing input and an output
// that cannot be written, which fail and leave no file.
tagCOMMANDRUN RunRender(std::vector<std::string> args)
{
    return RunCommandCaught(RunRenderCommand, std::move(args));
}

class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("zum-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Made before the command runs, since a missing output folder is an error, as the last
        // test shows.
        std::filesystem::create_directories(m_dir);
        // Settings of this test only: no user file changes what is drawn.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Out(const char* name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
};

const std::string kSample = std::string(ZUM_SAMPLES_DIR) + "/ezjww_blk_2blocks.jww";

TEST(RenderOptions, UsageErrors)
{
    // The rows cover missing parts, bad values and repeats. In the last one "--" ends the options,
    // so "-o" and "out.png" count as further paths and no output is named.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {kSample},
        {"-o", "out.png"},
        {kSample, "-o", "out.bmp"},
        {kSample, "-o", "out.png", "--size", "640"},
        {kSample, "-o", "out.png", "--size", "0x480"},
        {kSample, "-o", "out.png", "--size", "99999x10"},
        {kSample, "-o", "out.png", "--background", "grey"},
        {kSample, "-o", "out.png", "--cells", "0"},
        {kSample, "-o", "out.png", "--fit", "page"},
        {kSample, "-o", "out.png", "--layers", "some"},
        {kSample, "-o", "out.png", "--bogus"},
        {kSample, "-o"},
        {kSample, kSample, "-o", "out.png"},
        {kSample, "-o", "out.png", "-o", "out.png"},
        {kSample, "-o", "out.png", "--cells", "2", "--cells", "2"},
        {kSample, "--", "-o", "out.png"},
    };
    for (const auto& row : rows) {
        // The parser takes writable characters, so it works on a copy of the row; argv points into
        // that copy, which has to outlive the call.
        std::vector<std::string> args = row;
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        tagRENDEROPTIONS options;
        std::string error;
        EXPECT_FALSE(ParseRenderOptions(static_cast<int>(argv.size()), argv.data(), options, error))
            << testing::PrintToString(row);
        // A refusal must come with a message, not just with the return value.
        EXPECT_FALSE(error.empty());
    }
}

TEST(RenderOptions, EveryOptionTakesItsValue)
{
    // The ending in capitals still selects PDF, and "384x270" is split into width and height.
    std::vector<std::string> args = {kSample, "-o", "x.PDF", "--size", "384x270", "--background", "white",
                                     "--cells", "25", "--fit", "content", "--layers", "visible"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    tagRENDEROPTIONS o;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    EXPECT_EQ(o.path, kSample);
    EXPECT_TRUE(o.bPdf);
    EXPECT_EQ(o.width, 384);
    EXPECT_EQ(o.height, 270);
    EXPECT_EQ(o.clrBackground, 0xFFFFFFu);
    EXPECT_EQ(o.cellsPerPage, 25);
    EXPECT_EQ(o.bFitToContent, true);
    EXPECT_EQ(o.bShowAllLayers, false);
}

TEST_F(RenderCommandTest, WritesThePngOfTheCell)
{
    const std::string out = Out("cell.png");
    const tagCOMMANDRUN run = RunRender({kSample, "-o", out, "--size", "320x200", "--background", "white"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    const QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.size(), QSize(320, 200));
    // A white cell with the drawing's lines on it.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    // One pixel that is not white is enough. Both loops test the flag, so the search ends at the
    // first hit.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(drawn);
}

TEST_F(RenderCommandTest, WritesAPdfPage)
{
    const std::string out = Out("cell.pdf");
    ASSERT_EQ(RunRender({kSample, "-o", out}).status, kExitOk);
    std::ifstream in(out, std::ios::binary);
    // The buffer starts as zero bytes, so a file shorter than five bytes cannot match the
    // signature.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

TEST_F(RenderCommandTest, AFileThatCannotBeShownGivesItsIcon)
{
    const std::string damaged = Out("damaged.jww");
    // Ten bytes, the start of a drawing with nothing after it: the file opens but has no content
    // to show. The temporary stream closes at the end of the statement, before the command reads
    // the file.
    std::ofstream(damaged, std::ios::binary) << "JwwData.\x58\x02";
    const std::string out = Out("icon.png");
    const tagCOMMANDRUN run = RunRender({damaged, "-o", out, "--size", "200x150"});
    EXPECT_EQ(run.status, kExitOk);
    // The fallback is reported on the error output while the status stays kExitOk, so a caller
    // that looks at the status alone does not notice it.
    EXPECT_EQ(run.err, "shown: icon\n");
    EXPECT_FALSE(QImage(QString::fromStdString(out)).isNull());
}

TEST_F(RenderCommandTest, AMissingInputIsAnErrorAndWritesNothing)
{
    const std::string out = Out("cell.png");
    const tagCOMMANDRUN run = RunRender({"/nonexistent.jww", "-o", out});
    EXPECT_EQ(run.status, kExitLoadFailed);
    EXPECT_EQ(run.err, "zumira6-cli render: cannot open /nonexistent.jww: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(RenderCommandTest, AnOutputThatCannotBeWrittenLeavesNothing)
{
    // The parent folder is left out on purpose: the command must fail and must not create it,
    // which the last check confirms.
    const std::string out = Out("missing-folder/cell.png");
    const tagCOMMANDRUN run = RunRender({kSample, "-o", out});
    EXPECT_EQ(run.status, kExitWriteFailed);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "missing-folder"));
}

}  // namespace
