// `zumira6-cli thumbnail` run as a file manager runs it: the PNG of every readable drawing kind,
// file: URIs, the inputs that must leave no output, the install tree and the desktop files.
#include "cli/thumbnailcommand.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "readers/jwc/tests/jwcwriter.h"
#include "tests/casename.h"
#include "tests/corpusfiles.h"

// POSIX leaves this declaration to the program. RunProgram hands it to the child, which is how the
// XDG_CONFIG_HOME set in SetUp reaches zumira6-cli.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The parent of the samples folder is taken as the source root; the desktop and MIME tests read
// resources/ below it.
const fs::path kSourceDir = fs::path(ZUM_SAMPLES_DIR).parent_path();
const std::string kSample = std::string(ZUM_SAMPLES_DIR) + "/ezjww_Test2.jww";

// Runs a program with an argument list, its standard error into errPath; the exit status, or -1
// when it cannot run or ends by a signal.
int RunProgram(const std::vector<std::string>& args, const fs::path& errPath)
{
    // argv only borrows the strings of args, which outlive the call. posix_spawnp wants char* but
    // does not change the text, hence the const_cast.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The child finds the end of its arguments by this null pointer; no count is passed.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is opened in the child and truncated, so it holds the messages of the latest run
    // only. Standard output stays that of the test.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The "p" variant searches PATH for names without a slash, such as "sh". It returns an error
    // number instead of setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: waitpid runs only after a successful spawn, when pid is valid, and the
    // exit status is read only when the child ended by itself.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// "command -v" is built into the shell and is no program of its own, so it has to be run through
// sh.
bool HasProgram(const char* name)
{
    return RunProgram({"sh", "-c", std::string("command -v ") + name}, "/dev/null") == 0;
}

// Escapes every byte except letters, digits and "/-_.", keeping "/" so that the folders stay
// separate. A blank (0x20) becomes "%20", and a UTF-8 character becomes one escape for each of its
// bytes, such as "%E5%9B%B3".
std::string PercentEncode(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char would give a negative index into kHex and is not
    // a valid argument for isalnum.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// The fraction, 0 to 1, of pixels whose colour is not pure white. The mask drops the alpha byte,
// so an opaque white pixel counts as white. The image must not be empty, since its area is the
// divisor.
double NonWhiteShare(const QImage& image)
{
    int64_t count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return static_cast<double>(count) / (static_cast<int64_t>(image.width()) * image.height());
}

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name has one
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("zum-thumb-" + std::to_string(getpid()) + "-" + name);
        // A run that was cut short may have left a folder of the same name; an old thumb.png there
        // would break the checks for no output.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Settings of this test only: no user file changes what is drawn.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // zumira6-cli thumbnail with args; the exit status, standard error kept for messages.
    int Run(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {ZUM_CLI_PATH, "thumbnail"};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(all, m_dir / "stderr.txt");
    }
    std::string Err() const { return ReadWholeFile(m_dir / "stderr.txt"); }
    // Nothing creates this file beforehand, so its presence after Run shows that the command wrote
    // it.
    std::string Out() const { return (m_dir / "thumb.png").string(); }

    // A PNG of the row's size (never above it for a picture) with the drawing on white.
    void ExpectThumbnail(const std::string& input, int size, bool picture)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so callers should do
        // nothing afterwards that relies on its success.
        ASSERT_EQ(Run({"-s", std::to_string(size), input, Out()}), 0) << Err();
        const QImage image(QString::fromStdString(Out()));
        ASSERT_FALSE(image.isNull());
        // A drawing is scaled until its longer side equals size. A picture that already fits keeps
        // its own size plus a small frame, so only the upper limit holds for it.
        const int longer = std::max(image.width(), image.height());
        if (picture)
            EXPECT_LE(longer, size);
        else
            EXPECT_EQ(longer, size);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "the cell's margin is white";
        // One percent rules out a blank page: at 128 x 128 pixels at least 164 must be coloured.
        EXPECT_GT(NonWhiteShare(image), 0.01);
    }

    fs::path m_dir;
};

// Each drawing kind that reads today. size varies so that both proportions are exercised.
struct tagSHOWNCASE {
    const char* name;
    const char* folder;
    const char* file;
    int size;
    // Also set for the PDF and WMF rows. It selects the looser size check in ExpectThumbnail.
    bool bPicture;  // a DWG preview: never enlarged
};

const tagSHOWNCASE kShownCases[] = {
    {"jww", "jww", "ezjww_Test2.jww", 256, false},
    {"jws", "jww", "jwcadrepo_ritsumen_A-ue3800.JWS", 128, false},
    {"jwk", "jwc", "keinos_DESK.JWK", 96, false},
    {"dxf", "dxf", "ezdxf_text.dxf", 200, false},
    {"dxfBinary", "dxf", "ezdxf_bin_dxf_r2000.dxf", 64, false},
    {"dwgBmp", "dwg", "fess_autocad_2000.dwg", 128, true},
    {"dwgPng", "dwg", "ldwg_example_2018.dwg", 256, true},
    {"sfc", "sxf", "D0LS004Z.SFC", 256, false},
    {"p21", "sxf", "D0LS004Z.P21", 160, false},
    {"sfcOtherWriter", "sxf", "trianglelist-golden-default.sfc", 128, false},
    // Through the picture plug-ins, as the cells show them.
    {"pdf", "other", "pdf_textract_raw_text.pdf", 256, true},
    {"wmf", "other", "wmf_pillow_drawing.wmf", 128, true},
};

// Adds the parameter to the common fixture in a class of its own, so that ThumbnailTest itself
// stays usable with TEST_F.
class ThumbnailShownTest : public ThumbnailTest, public ::testing::WithParamInterface<tagSHOWNCASE> {};

TEST_P(ThumbnailShownTest, GivesAPngOfTheSize)
{
    const tagSHOWNCASE& row = GetParam();
    const fs::path path = CorpusDir() / row.folder / row.file;
    // The corpus file may be absent on this machine; the case is then reported as skipped, with
    // the reason, and not as failed.
    if (!fs::exists(path))
        GTEST_SKIP() << CorpusMissing(path);
    ExpectThumbnail(path.string(), row.size, row.bPicture);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ThumbnailShownTest, ::testing::ValuesIn(kShownCases), FCaseName());

// No JWC drawing could be found; one is built: a frame with its diagonals.
TEST_F(ThumbnailTest, BuiltJwcDrawing)
{
    // The frame is 400 by 100. For a view of just that shape GetThumbnailSize gives a shorter side
    // of 8 + 152 * 0.25 = 46, so 160 x 46 pixels; the test checks the longer side.
    tagTESTDRAWING drawing;
    drawing.lines = {{0, 0, 400, 0}, {400, 0, 400, 100}, {400, 100, 0, 100}, {0, 100, 0, 0},
                     {0, 0, 400, 100}, {0, 100, 400, 0}};
    const fs::path path = m_dir / "frame.jwc";
    std::ofstream(path, std::ios::binary) << WriteDrawing(drawing);
    ExpectThumbnail(path.string(), 160, false);
}

// A small square in the corner of a large sheet fills the thumbnail, although the default
// settings ("View_Area" 0) have the cells show the whole sheet.
TEST_F(ThumbnailTest, FitsTheDrawingNotTheSheet)
{
    tagTESTDRAWING drawing;
    drawing.lines = {{0, 0, 30, 0}, {30, 0, 30, 30}, {30, 30, 0, 30}, {0, 30, 0, 0}, {0, 0, 30, 30}};
    const fs::path path = m_dir / "square.jwc";
    std::ofstream(path, std::ios::binary) << WriteDrawing(drawing);
    // Calls Run directly because the pixel positions are needed here, not only the general checks
    // of ExpectThumbnail.
    ASSERT_EQ(Run({"-s", "128", path.string(), Out()}), 0) << Err();
    const QImage image(QString::fromStdString(Out()));
    // The limits 16 and 110 below make sense only for an image 128 pixels wide. A square view
    // gives 8 + 120 = 128 for both sides.
    ASSERT_EQ(image.size(), QSize(128, 128));
    // The start values lie outside the image on the wrong sides, so an image without any coloured
    // pixel fails both checks at the end.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // With the renderer's inset of 2 pixels at the left and 6 at the right, a fitted square spans
    // roughly pixel 2 to 122. Drawn to the scale of the whole sheet it could not reach both
    // limits.
    EXPECT_LT(left, 16);
    EXPECT_GT(right, 110);
}

TEST_F(ThumbnailTest, FileUriWithEscapedBlank)
{
    // The name has both a blank and characters outside ASCII, so the command must turn the escapes
    // back into the exact UTF-8 bytes to find the file.
    const fs::path path = m_dir / "図面 1.jww";
    fs::copy_file(kSample, path);
    const std::string uri = "file://" + PercentEncode(path.string());
    // Makes sure that the case really contains an escaped blank, should the file name above be
    // changed.
    ASSERT_NE(uri.find("%20"), std::string::npos);
    ExpectThumbnail(uri, 128, false);
}

// Inputs that give no thumbnail: a non-zero status and no output file.
struct tagFAILCASE {
    const char* name;
    const char* input;  // "@name" is a file of the test folder, "%name" a corpus file
    // Kept as text, like timeout, because it goes onto the command line unchanged and some rows
    // are no valid number.
    const char* size;
    int status;
    const char* timeout;
};

// Status 2 belongs to the rows whose size is refused while the options are parsed, before the
// input is looked at; status 1 belongs to inputs that cannot be shown. Twenty seconds leaves a
// slow machine time to fail for the row's own reason. The pipe gets one second, and status 1 is
// also what the time limit ends with.
const tagFAILCASE kFailCases[] = {
    {"damaged", "@damaged.jww", "128", 1, "20"},
    {"missing", "@missing.jww", "128", 1, "20"},
    {"unsupported", "@notes.xyz", "128", 1, "20"},
    {"dwgWithoutPreview", "%dwg/ldwg_2018_Line.dwg", "128", 1, "20"},
    {"encryptedPdf", "%other/pdf_fess_test_open_password.pdf", "128", 1, "20"},
    {"sfcWithoutFeatures", "@entities.sfc", "128", 1, "20"},
    {"http", "http://example.com/a.jww", "128", 1, "20"},
    {"otherHost", "file://no-such-host.invalid/tmp/a.jww", "128", 1, "20"},
    {"sizeZero", "@sample.jww", "0", 2, "20"},
    {"sizeTooLarge", "@sample.jww", "1025", 2, "20"},
    {"sizeNotANumber", "@sample.jww", "12px", 2, "20"},
    {"hangingInput", "@fifo.jww", "128", 1, "1"},
};

class ThumbnailFailTest : public ThumbnailTest, public ::testing::WithParamInterface<tagFAILCASE> {};

TEST_P(ThumbnailFailTest, WritesNothing)
{
    const tagFAILCASE& row = GetParam();
    // Ten bytes: the text "JwwData." and two more, after which the file breaks off.
    std::ofstream(m_dir / "damaged.jww", std::ios::binary) << "JwwData.\x58\x02";
    std::ofstream(m_dir / "notes.xyz") << "not a drawing\n";
    std::ofstream(m_dir / "entities.sfc") << "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n"
                                             "#10=CARTESIAN_POINT(' ',(0.,0.));\nENDSEC;\nEND-ISO-10303-21;\n";
    // A readable drawing, so that the rows about the size can fail only because of the size.
    fs::copy_file(kSample, m_dir / "sample.jww");
    // Opening a pipe without a writer blocks: a read that never ends.
    ASSERT_EQ(mkfifo((m_dir / "fifo.jww").c_str(), 0600), 0);
    // The first character picks the folder: "@damaged.jww" becomes a path in m_dir, and
    // "%dwg/ldwg_2018_Line.dwg" one below CorpusDir(). The URIs have neither mark and pass
    // unchanged. "@missing.jww" is the one marked name in m_dir that is deliberately not created.
    std::string input = row.input;
    if (input[0] == '@')
        input = (m_dir / input.substr(1)).string();
    else if (input[0] == '%')
        input = (CorpusDir() / input.substr(1)).string();

    EXPECT_EQ(Run({"--timeout", row.timeout, "-s", row.size, input, Out()}), row.status) << Err();
    EXPECT_FALSE(fs::exists(Out()));
    // Looks for the name anywhere in each entry, so a temporary file such as "thumb.png.tmp" left
    // beside the output fails the test too.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find("thumb.png"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Inputs, ThumbnailFailTest, ::testing::ValuesIn(kFailCases), FCaseName());

struct tagURICASE {
    const char* input;
    bool ok;
    // Compared only when ok is true; what GetInputPath leaves in path after a refusal is not
    // tested.
    const char* path;
};

// Plain paths pass unchanged, even relative ones, while a URI needs an absolute path on this
// machine. The scheme and the hex digits may be in either case. Incomplete escapes are refused,
// and so are "%00", which would end a C string early, and "%2F", which would add a folder
// separator to a name.
TEST(ThumbnailInput, PathsAndFileUris)
{
    const tagURICASE rows[] = {
        {"/tmp/a b.jww", true, "/tmp/a b.jww"},
        {"drawings/a.jww", true, "drawings/a.jww"},
        {"file:///tmp/a%20b.jww", true, "/tmp/a b.jww"},
        {"FILE:///tmp/a.jww", true, "/tmp/a.jww"},
        {"file://localhost/tmp/a.jww", true, "/tmp/a.jww"},
        {"file:/tmp/a.jww", true, "/tmp/a.jww"},
        {"file:///%E5%9B%B3%e9%9d%a2.jww", true, "/図面.jww"},
        {"file:///tmp/100%25.jww", true, "/tmp/100%.jww"},
        {"", false, ""},
        {"http://example.com/a.jww", false, ""},
        {"smb://server/share/a.jww", false, ""},
        {"file://server/share/a.jww", false, ""},
        {"file://localhost", false, ""},
        {"file:tmp/a.jww", false, ""},
        {"file:///tmp/a%2.jww", false, ""},
        {"file:///tmp/a%zz.jww", false, ""},
        {"file:///tmp/a%00.jww", false, ""},
        {"file:///tmp/a%2Fb.jww", false, ""},
        {"file:///tmp/a.jww#part", false, ""},
    };
    for (const tagURICASE& row : rows) {
        // A fresh string for each row, so that no result of the row before can satisfy the
        // comparison.
        std::string path;
        EXPECT_EQ(GetInputPath(row.input, path), row.ok) << row.input;
        if (row.ok) {
            EXPECT_EQ(path, row.path) << row.input;
        }
    }
}

TEST(ThumbnailInput, ThisMachinesNameIsLocal)
{
    char name[256] = {};
    // The last byte is held back and stays zero, because gethostname need not terminate a name
    // that it had to cut.
    ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
    std::string path;
    ASSERT_TRUE(GetInputPath(std::string("file://") + name + "/tmp/a.jww", path));
    EXPECT_EQ(path, "/tmp/a.jww");
}

TEST(ThumbnailOptions, UsageErrors)
{
    // Each row breaks one rule: the size is required, exactly two names must follow, an option
    // needs a value, may appear once and must be known, and the timeout must be a positive number.
    // In the last row "--" turns "-s" and "128" into names, which makes four names and no size.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"-s", "128", "in.jww"},
        {"in.jww", "out.png"},
        {"-s", "128", "in.jww", "out.png", "extra"},
        {"-s"},
        {"-s", "128", "--timeout", "0", "in.jww", "out.png"},
        {"-s", "128", "--timeout", "x", "in.jww", "out.png"},
        {"-s", "128", "--bogus", "in.jww", "out.png"},
        {"-s", "128", "-s", "128", "in.jww", "out.png"},
        {"-s", "128", "--timeout", "5", "--timeout", "5", "in.jww", "out.png"},
        {"in.jww", "out.png", "--", "-s", "128"},
    };
    for (const auto& row : rows) {
        // The rows are const, but argv needs writable characters, so each row is copied first.
        std::vector<std::string> args = row;
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        tagTHUMBNAILOPTIONS options;
        std::string error;
        EXPECT_FALSE(ParseThumbnailOptions(static_cast<int>(argv.size()), argv.data(), options, error))
            << testing::PrintToString(row);
        // RunThumbnailCommand prints this text above the usage lines, so a refusal must come with
        // a reason.
        EXPECT_FALSE(error.empty());
    }
}

// After "--" names that start with "-" are the input and the output.
TEST(ThumbnailOptions, DoubleDashEndsTheOptions)
{
    // The output is spelled like a real option, so the test fails if the parser still recognises
    // options after "--".
    std::vector<std::string> args = {"-s", "64", "--", "-in.jww", "--timeout"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    tagTHUMBNAILOPTIONS options;
    std::string error;
    ASSERT_TRUE(ParseThumbnailOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
    EXPECT_EQ(options.input, "-in.jww");
    EXPECT_EQ(options.output, "--timeout");
}

// The types of the MIME package, each once.
std::set<std::string> PackageTypes()
{
    // xml and the regex are named variables because the iterators below keep referring to both;
    // temporaries would be gone before the loop ran.
    const std::string xml = ReadWholeFile(kSourceDir / "resources/mime/zumira6.xml");
    const std::regex type("<mime-type type=\"([^\"]+)\"");
    std::set<std::string> types;
    // A default-constructed sregex_iterator is the end mark. Group 1 of each match is the text
    // between the quotes.
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), type); it != std::sregex_iterator(); ++it)
        types.insert((*it)[1]);
    return types;
}

// The MimeType= list of a desktop-style file.
std::set<std::string> ListedTypes(const fs::path& file)
{
    const std::string text = ReadWholeFile(file);
    std::smatch match;
    std::set<std::string> types;
    // The leading line break ties the key to the start of a line, so a longer key ending in
    // "MimeType" does not match. A file without the key gives an empty set.
    if (!std::regex_search(text, match, std::regex("\nMimeType=([^\n]*)")))
        return types;
    const std::string list = match[1];
    size_t start = 0;
    // An entry counts only when a semicolon closes it: "a;b;" gives a and b, but "a;b" gives a
    // alone. The last type in the file therefore needs its semicolon as well.
    for (size_t end; (end = list.find(';', start)) != std::string::npos; start = end + 1)
        types.insert(list.substr(start, end - start));
    return types;
}

TEST(DesktopFiles, ListEveryDrawingType)
{
    const std::set<std::string> types = PackageTypes();
    // Without this check, a pattern that no longer matches would give empty sets, and empty sets
    // could compare equal below.
    ASSERT_TRUE(types.count("image/vnd.dxf") && types.count("application/x-jww"));
    // Sets are compared whole: a type missing from the list fails, and so does one that the MIME
    // package does not define. The order is free.
    EXPECT_EQ(ListedTypes(kSourceDir / "resources/zumira6.thumbnailer"), types);
    EXPECT_EQ(ListedTypes(kSourceDir / "resources/zumira6.desktop"), types);
}

TEST(DesktopFiles, DesktopEntryIsValid)
{
    if (!HasProgram("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    // A plain TEST has no folder from the fixture, so the message file gets a unique name and is
    // removed at the end.
    const fs::path err = fs::temp_directory_path() / ("zum-desktop-" + std::to_string(getpid()) + ".txt");
    EXPECT_EQ(RunProgram({"desktop-file-validate", (kSourceDir / "resources/zumira6.desktop").string()}, err), 0)
        << ReadWholeFile(err);
    fs::remove(err);
}

TEST_F(ThumbnailTest, InstallPutsEveryFileInItsPlace)
{
    const fs::path build = ZUM_BUILD_DIR;
    // CMake writes this script when it configures the build tree, and "cmake --install" runs it.
    if (!fs::exists(build / "cmake_install.cmake"))
        GTEST_SKIP() << "no build tree at " << build.string();
    // Lies inside m_dir, so the install needs no special rights and TearDown removes it.
    const fs::path prefix = m_dir / "prefix";
    ASSERT_EQ(RunProgram({ZUM_CMAKE_COMMAND, "--install", build.string(), "--prefix", prefix.string()},
                         m_dir / "install.txt"),
              0)
        << ReadWholeFile(m_dir / "install.txt");
    std::vector<std::string> expected = {"bin/zumira6-cli", "share/mime/packages/zumira6.xml",
                                         "share/thumbnailers/zumira6.thumbnailer",
                                         "share/bash-completion/completions/zumira6-cli",
                                         "share/icons/hicolor/scalable/apps/zumira6.svg"};
    for (const char* size : {"16", "24", "32", "48", "64", "128", "256"})
        expected.push_back(std::string("share/icons/hicolor/") + size + "x" + size + "/apps/zumira6.png");
    // The desktop entry starts the window program, so both are installed together or the entry is
    // left out.
    if (ZUM_HAS_WINDOW_PROGRAM) {
        expected.push_back("bin/zumira6");
        expected.push_back("share/applications/zumira6.desktop");
    } else {
        EXPECT_FALSE(fs::exists(prefix / "share/applications/zumira6.desktop"));
    }
    for (const std::string& file : expected)
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The picture plug-ins and their helper, wherever the library folder of the prefix is.
    EXPECT_EQ(access((prefix / "libexec/zumira6/zumira6-plugin-host").c_str(), X_OK), 0);
    int plugins = 0;
    // Matches on the end of the folder's path, so lib, lib64 or a folder for one architecture all
    // work. Each comparison adds 0 or 1.
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        plugins += entry.path().parent_path().string().ends_with("zumira6/plugins") && entry.path().extension() == ".so";
    // An exact count: adding or dropping a plug-in means changing this number.
    EXPECT_EQ(plugins, 2);
    // The file must arrive byte for byte, without any install path filled in.
    EXPECT_EQ(ReadWholeFile(prefix / "share/thumbnailers/zumira6.thumbnailer"),
              ReadWholeFile(kSourceDir / "resources/zumira6.thumbnailer"));
    EXPECT_EQ(access((prefix / "bin/zumira6-cli").c_str(), X_OK), 0);
}

}  // namespace
