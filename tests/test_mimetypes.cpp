// The MIME types of resources/mime: the XML is valid and, installed into a private XDG data
// folder beside the shared database, names every drawing kind by its name and by its content
// alone (a copy with a wrong extension).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "corpusfiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kMimeXml = fs::path(ZUM_SOURCE_DIR) / "resources/mime/zumira6.xml";
const fs::path kSharedXml = "/usr/share/mime/packages/freedesktop.org.xml";

// Runs a program with an argument list; its exit status, or -1 when it cannot run.
int RunProgram(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool HasProgram(const char* name)
{
    return RunProgram({"sh", "-c", std::string("command -v ") + name + " >/dev/null"}) == 0;
}

struct tagMIMECASE {
    const char* folder;
    const char* file;
    const char* type;
};

constexpr tagMIMECASE kCases[] = {
    {"jww", "ezjww_Test2.jww", "application/x-jww"},
    {"jww", "jwcadrepo_ritsumen_A-ue3800.JWS", "application/x-jws"},
    {"jwc", "keinos_sentaku_kakuchoshi.jwk", "application/x-jwk"},
    {"sxf", "D0LS004Z.SFC", "application/x-sxf-sfc"},
    {"sxf", "D0LS004Z.P21", "application/x-sxf-p21"},
    {"dxf", "ezdxf_text.dxf", "image/vnd.dxf"},
    {"dxf", "fess_autocad_2000.dxf", "image/vnd.dxf"},
    {"dxf", "ezdxf_bin_dxf_r2000.dxf", "image/vnd.dxf"},
    {"dwg", "fess_autocad_2000.dwg", "image/vnd.dwg"},
};

TEST(MimeTypes, XmlIsValid)
{
    if (!HasProgram("xmllint"))
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    EXPECT_EQ(RunProgram({"xmllint", "--noout", kMimeXml.string()}), 0);
}

TEST(MimeTypes, InstalledTypesNameEveryDrawingKind)
{
    if (!HasProgram("update-mime-database") || !fs::exists(kSharedXml))
        GTEST_SKIP() << "the shared MIME database is not installed (Debian package shared-mime-info)";
    const fs::path data = fs::temp_directory_path() / ("zum-mime-" + std::to_string(getpid()));
    fs::create_directories(data / "mime/packages");
    fs::copy_file(kSharedXml, data / "mime/packages/freedesktop.org.xml");
    fs::copy_file(kMimeXml, data / "mime/packages/zumira6.xml");
    ASSERT_EQ(RunProgram({"update-mime-database", (data / "mime").string()}), 0);
    // Before the first use of the database in this process: only the private folder counts.
    setenv("XDG_DATA_HOME", (data / "home").c_str(), 1);
    setenv("XDG_DATA_DIRS", data.c_str(), 1);
    const QMimeDatabase database;
    bool any = false;
    for (const tagMIMECASE& c : kCases) {
        const fs::path path = CorpusDir() / c.folder / c.file;
        if (!fs::exists(path))
            continue;
        any = true;
        EXPECT_EQ(database.mimeTypeForFile(QString::fromStdString(path.string())).name().toStdString(), c.type)
            << c.file;
        const fs::path renamed = data / (std::string(c.file) + ".txt");
        fs::copy_file(path, renamed);
        EXPECT_EQ(database.mimeTypeForFile(QString::fromStdString(renamed.string()), QMimeDatabase::MatchContent)
                      .name()
                      .toStdString(),
                  c.type)
            << c.file << " by its content";
    }
    fs::remove_all(data);
    if (!any)
        GTEST_SKIP() << "no corpus files in " << CorpusDir().string();
}

}  // namespace
