// The program of an Exec line, and the association lookup over temporary XDG folders laid out by
// each case: mimeapps.list precedence, removals, mimeinfo.cache, .desktop files.
#include "platform/associations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row gives the text of an Exec line after "Exec=" and the program ProgramOfCommand must find
// in it. An empty program means that the line names none.
struct tabCOMMANDCASE {
    const char* name;
    const char* command;
    const char* program;
};

// The rows fix two ways of reading. If %f, %F, %u or %U occurs, the command is cut before the
// first of them: "viewer %F --then %U" leaves "viewer", and unquoted options before the code stay,
// as in "viewer --new-window". Without such a code only the first word counts, so "viewer --icon
// %i %c" gives "viewer". A leading quoted part gives the text between its quotes in both ways. A
// quote that is not closed, or one inside a word before the code, gives an empty result.
const tabCOMMANDCASE kCommandCases[] = {
    {"QuotedPathAndQuotedCode", "\"/opt/My Viewer/bin/viewer\" \"%f\"", "/opt/My Viewer/bin/viewer"},
    {"NameAndUrlList", "evince %U", "evince"},
    {"OnlyCode", "%f", ""},
    {"OnlyQuotedCode", "\"%F\"", ""},
    {"OptionsStayWithUnquotedName", "viewer --new-window %u", "viewer --new-window"},
    {"QuotedPathThenOptions", "\"/usr/bin/viewer\" --page 1 %f", "/usr/bin/viewer"},
    {"FirstFieldCodeCuts", "viewer %F --then %U", "viewer"},
    {"EscapedPercentIsNoCode", "viewer --rate=50%% %f", "viewer --rate=50%%"},
    {"OtherCodesDoNotCut", "viewer --icon %i %c", "viewer"},
    {"NoCodeQuotedFirstWord", "\"/opt/a b/viewer\" --start", "/opt/a b/viewer"},
    {"NoCodeUnclosedQuote", "\"/opt/viewer", ""},
    {"Empty", "", ""},
    {"Blank", "   ", ""},
    {"SingleQuoteBeforeCode", "vi\"ewer %f", ""},
};

// Test names show the case, not the bytes of the record.
void PrintTo(const tabCOMMANDCASE& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state of its own; it only ties the rows of kCommandCases to the test below.
class ProgramOfCommandTest : public ::testing::TestWithParam<tabCOMMANDCASE> {};

TEST_P(ProgramOfCommandTest, GivesTheProgram)
{
    EXPECT_EQ(ProgramOfCommand(GetParam().command), GetParam().program);
}

// The row's name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants no name twice, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Commands, ProgramOfCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One file that a case puts on disk before the lookup.
struct tabFILE {
    const char* path;  // under the case's root
    // A std::string rather than a literal, so that a row can build its text, as
    // OverlongLineSkipped does with 20000 spaces.
    std::string text;
};

// One layout: the files to write, the extension to ask for, and whether an application must be
// found. The same expectation serves the lookup by extension and the lookup by file.
struct tabLAYOUTCASE {
    const char* name;
    const char* extension;
    const char* desktops;  // $XDG_CURRENT_DESKTOP
    std::vector<tabFILE> files;
    bool associated;
};

// The usual desktop file that counts as an application: it has a Desktop Entry group with an Exec
// line that names a program.
constexpr const char* kViewer = "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %U\n";
// Exec begins with the field code, so nothing is left as a program, like the row OnlyCode above.
// The desktop file exists but must not count.
constexpr const char* kNoProgram = "[Desktop Entry]\nType=Application\nExec=%f\n";
constexpr const char* kDefaultPdf = "[Default Applications]\napplication/pdf=viewer.desktop;\n";
// Names the same type and desktop file as kDefaultPdf, so a case that writes both in different
// folders shows which list wins.
constexpr const char* kRemovedPdf = "[Removed Associations]\napplication/pdf=viewer.desktop;\n";
constexpr const char* kCachePdf = "[MIME Cache]\napplication/pdf=viewer.desktop;\n";

// Lists are read from the higher folder to the lower, and a removal acts only on what comes after
// it. In RemovedHidesLowerDefault config is read first and removes viewer.desktop for
// application/pdf, so the default in share1 no longer counts and the result is false. In
// LowerRemovalLeavesHigherDefault the default in config is met before the removal in data, so the
// result is true. Desktop files follow the same order: in HigherDataDirShadowsDesktopFile the copy
// in data has no program, and the good one in share1 is not tried instead.
const tabLAYOUTCASE kLayoutCases[] = {
    {"NothingAnywhere", ".pdf", "", {{"data/applications/viewer.desktop", kViewer}}, false},
    {"DefaultInConfigHome", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf}, {"data/applications/viewer.desktop", kViewer}}, true},
    {"DesktopFileMissing", ".pdf", "", {{"config/mimeapps.list", kDefaultPdf}}, false},
    {"ExecWithoutProgram", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf}, {"data/applications/viewer.desktop", kNoProgram}}, false},
    {"HiddenDesktopFile", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf},
      {"data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\nHidden=true\n"}},
     false},
    {"NoExecLine", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf}, {"data/applications/viewer.desktop", "[Desktop Entry]\nName=V\n"}},
     false},
    {"ExecOutsideDesktopEntryGroup", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf},
      {"data/applications/viewer.desktop", "[Desktop Action New]\nExec=viewer %f\n"}},
     false},
    {"AddedAssociationInSecondConfigDir", ".pdf", "",
     {{"sys2/mimeapps.list", "[Added Associations]\napplication/pdf=viewer.desktop\n"},
      {"share1/applications/viewer.desktop", kViewer}},
     true},
    {"RemovedHidesLowerDefault", ".pdf", "",
     {{"config/mimeapps.list", kRemovedPdf},
      {"share1/applications/mimeapps.list", kDefaultPdf},
      {"share1/applications/viewer.desktop", kViewer}},
     false},
    {"RemovedHidesCache", ".pdf", "",
     {{"sys1/mimeapps.list", kRemovedPdf},
      {"share2/applications/mimeinfo.cache", kCachePdf},
      {"share2/applications/viewer.desktop", kViewer}},
     false},
    {"LowerRemovalLeavesHigherDefault", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf},
      {"data/applications/mimeapps.list", kRemovedPdf},
      {"data/applications/viewer.desktop", kViewer}},
     true},
    {"RemovalOfOtherAppLeavesDefault", ".pdf", "",
     {{"config/mimeapps.list", "[Removed Associations]\napplication/pdf=other.desktop\n"},
      {"share1/applications/mimeapps.list", kDefaultPdf},
      {"share1/applications/viewer.desktop", kViewer}},
     true},
    {"NextEntryWhenFirstIsMissing", ".pdf", "",
     {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=gone.desktop;viewer.desktop;\n"},
      {"data/applications/viewer.desktop", kViewer}},
     true},
    {"MimeInfoCacheFallback", ".pdf", "",
     {{"share2/applications/mimeinfo.cache", kCachePdf}, {"share1/applications/viewer.desktop", kViewer}}, true},
    {"OtherTypeOnly", ".pdf", "",
     {{"config/mimeapps.list", "[Default Applications]\nimage/png=viewer.desktop\n"},
      {"data/applications/viewer.desktop", kViewer}},
     false},
    {"AliasOfTheType", ".pdf", "",
     {{"config/mimeapps.list", "[Default Applications]\napplication/x-pdf=viewer.desktop\n"},
      {"data/applications/viewer.desktop", kViewer}},
     true},
    {"ParentTypeOpensSubtype", ".csv", "",
     {{"config/mimeapps.list", "[Default Applications]\ntext/plain=viewer.desktop\n"},
      {"data/applications/viewer.desktop", kViewer}},
     true},
    {"UnknownExtension", ".zzqx", "",
     {{"config/mimeapps.list", kDefaultPdf}, {"data/applications/viewer.desktop", kViewer}}, false},
    {"CurrentDesktopList", ".pdf", "Test:GNOME",
     {{"config/test-mimeapps.list", kDefaultPdf}, {"data/applications/viewer.desktop", kViewer}}, true},
    {"OtherDesktopListIgnored", ".pdf", "KDE",
     {{"config/test-mimeapps.list", kDefaultPdf}, {"data/applications/viewer.desktop", kViewer}}, false},
    {"DesktopRemovalBeforePlainList", ".pdf", "TEST",
     {{"config/test-mimeapps.list", kRemovedPdf},
      {"config/mimeapps.list", kDefaultPdf},
      {"data/applications/viewer.desktop", kViewer}},
     false},
    {"DesktopIdInSubfolder", ".pdf", "",
     {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=vendor-tools-viewer.desktop\n"},
      {"share2/applications/vendor/tools-viewer.desktop", kViewer}},
     true},
    {"HigherDataDirShadowsDesktopFile", ".pdf", "",
     {{"config/mimeapps.list", kDefaultPdf},
      {"data/applications/viewer.desktop", kNoProgram},
      {"share1/applications/viewer.desktop", kViewer}},
     false},
    {"MalformedLinesSkipped", ".pdf", "",
     {{"config/mimeapps.list",
       "garbage\n[Default Applications\napplication/pdf=other.desktop\n[Default Applications]\nno equals\n"
       "=viewer.desktop\napplication/pdf=viewer.desktop\n"},
      {"data/applications/viewer.desktop", kViewer}},
     true},
    {"OverlongLineSkipped", ".pdf", "",
     {{"config/mimeapps.list",
       "[Default Applications]\napplication/pdf=viewer.desktop" + std::string(20000, ' ') + "\n"},
      {"data/applications/viewer.desktop", kViewer}},
     false},
};

// The shared MIME database of this machine, linked into a data folder that stays for the whole run:
// the cases replace $XDG_DATA_DIRS, through which the MIME database is found too.
class CMimeShare {
public:
    // The link is named "mime" because the MIME database is looked up in a subfolder of that name
    // below a data folder.
    CMimeShare()
    {
        // The order matters: the link is made only when the machine has a built database and the
        // temporary folder exists. If one of the three fails, the object stays unready and the
        // layout cases are skipped.
        m_bReady = QFileInfo(QStringLiteral("/usr/share/mime/mime.cache")).isFile() && m_dir.isValid()
                   && QFile::link(QStringLiteral("/usr/share/mime"), m_dir.filePath(QStringLiteral("mime")));
    }
    bool IsReady() const { return m_bReady; }
    // The folder that holds the link, not the link itself, since this is what $XDG_DATA_DIRS has
    // to list.
    std::string GetPath() const { return m_dir.path().toStdString(); }

private:
    // Removed with the object. That takes away the link and leaves the folder it points to.
    QTemporaryDir m_dir;
    bool m_bReady = false;
};

const CMimeShare& GetMimeShare()
{
    // Built at the first call and destroyed at the end of the program, so the path put into
    // $XDG_DATA_DIRS stays valid from one case to the next.
    static const CMimeShare share;
    return share;
}

// Test names show the case, not the bytes of the record.
void PrintTo(const tabLAYOUTCASE& c, std::ostream* os)
{
    *os << c.name;
}

// Lays out one case below its own temporary root and points the XDG variables there, so the user's
// own associations have no influence on the result.
class AssociationLayoutTest : public ::testing::TestWithParam<tabLAYOUTCASE> {
protected:
    // Sets the variables before the files are written; the lookups run only later, in the test
    // body, when the layout is complete.
    void SetUp() override
    {
        // Without the database an extension such as .pdf could not be turned into a MIME type, and
        // the cases that expect an application would fail for a reason that has nothing to do with
        // the lookup.
        if (!GetMimeShare().IsReady())
            GTEST_SKIP() << "no shared MIME database in /usr/share/mime on this machine";
        ASSERT_TRUE(m_root.isValid());
        const std::string root = m_root.path().toStdString();
        // These five variables are set anew for each case, so none of them still points into the
        // root of the case before.
        SetVariable("XDG_CONFIG_HOME", root + "/config");
        // The order in the list is the order of precedence: sys1 comes before sys2.
        SetVariable("XDG_CONFIG_DIRS", root + "/sys1:" + root + "/sys2");
        SetVariable("XDG_DATA_HOME", root + "/data");
        // The relative entry stands between the two shares on purpose: cases that keep their files
        // in share2, such as DesktopIdInSubfolder, pass only if the lookup gets past it. The MIME
        // folder comes last and holds no applications.
        SetVariable("XDG_DATA_DIRS", root + "/share1:relative/share:" + root + "/share2:" + GetMimeShare().GetPath());
        SetVariable("XDG_CURRENT_DESKTOP", GetParam().desktops);
        for (const tabFILE& file : GetParam().files)
            WriteFile(file);
    }

    // The last argument 1 lets setenv replace the value left by the case before. The method
    // returns void because ASSERT macros need that.
    void SetVariable(const char* name, const std::string& value) { ASSERT_EQ(setenv(name, value.c_str(), 1), 0); }

    // Creates the missing parent folders first, so a row can name a deep path such as
    // share2/applications/vendor/tools-viewer.desktop without listing its folders.
    void WriteFile(const tabFILE& file)
    {
        const QString path = m_root.filePath(QString::fromUtf8(file.path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Compares the number of bytes, so a short write fails here and not later as a puzzling
        // lookup result. The file is closed when out goes out of scope.
        ASSERT_EQ(out.write(file.text.data(), static_cast<qint64>(file.text.size())),
                  static_cast<qint64>(file.text.size()));
    }

    // GoogleTest makes a new fixture object for each case, so each gets an empty root that is
    // removed afterwards.
    QTemporaryDir m_root;
};

TEST_P(AssociationLayoutTest, FindsAnApplicationWithAProgram)
{
    EXPECT_EQ(HasAssociatedApp(GetParam().extension), GetParam().associated);
    // The application that opens a file of the kind is the same one, found by its desktop file.
    const std::string file = m_root.path().toStdString() + "/file" + GetParam().extension;
    // The path points into a temporary string. That holds because the temporary lives until the
    // end of the whole statement, after WriteFile has returned.
    WriteFile({("file" + std::string(GetParam().extension)).c_str(), "x"});
    const std::string app = CMimeAssociations().FindAppForFile(file);
    // Both lookups must agree: one that finds an application where the other finds none fails on
    // one of the two lines.
    EXPECT_EQ(!app.empty(), GetParam().associated) << app;
    // Only the end is compared because the folder differs by case. DesktopIdInSubfolder passes
    // too, as tools-viewer.desktop also ends in "viewer.desktop".
    EXPECT_TRUE(app.empty() || app.ends_with("viewer.desktop")) << app;
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssociationLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
