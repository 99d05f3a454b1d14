// PDF header versions from first lines written here and from the corpus PDFs.
#include "info/pdfversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

// ReadPdfVersion is given a path, so the bytes go through a temporary file, which is removed
// before the result is returned.
std::string VersionOfBytes(const std::string& bytes)
{
    // One name per process: ctest may run the cases side by side.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zum_test_pdfversion_" + std::to_string(getpid()) + ".pdf");
    {
        // Binary mode keeps CR and LF as written, which the line end cases depend on. The stream
        // must be closed before the file is read, and the end of this block does that.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const std::string version = ReadPdfVersion(path.string());
    std::filesystem::remove(path);
    return version;
}

struct tagPDFCASE {
    const char* name;
    std::string bytes;
    // A null pointer marks the overlong case, whose expected text the test builds itself.
    const char* version;
};

// The signature must open the first line, in upper case. The version then runs to a CR, an LF, a
// percent sign or the end of the file, and a space before the line end stays part of it.
const tagPDFCASE kPdfCases[] = {
    {"lf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj", "1.4"},
    {"comment_on_line", "%PDF-1.4%\xE2\xE3\xCF\xD3\n", "1.4"},
    {"cr_only", "%PDF-1.5\r%\xE2\xE3\xCF\xD3\r\n", "1.5"},
    {"crlf", "%PDF-1.7\r\n", "1.7"},
    {"trailing_space_kept", "%PDF-1.2 \n", "1.2 "},
    {"no_line_end", "%PDF-2.0", "2.0"},
    {"empty_version", "%PDF-\n", ""},
    {"not_pdf", "%!PS-Adobe-3.0\n", ""},
    {"signature_on_second_line", "\n%PDF-1.4\n", ""},
    {"lower_case", "%pdf-1.4\n", ""},
    {"empty_file", "", ""},
    {"overlong_first_line", "%PDF-" + std::string(3000, '9'), nullptr},
};

class PdfVersion : public ::testing::TestWithParam<tagPDFCASE> {};

// For the overlong line, 2047 bytes less the five of "%PDF-" leave 2042 nines.
TEST_P(PdfVersion, FromTheFirstLine)
{
    const tagPDFCASE& c = GetParam();
    // An overlong line is read up to its first 2047 bytes.
    const std::string expected = c.version ? c.version : std::string(2047 - 5, '9');
    EXPECT_EQ(VersionOfBytes(c.bytes), expected);
}

// The prefix names this suite Pdf/PdfVersion, which keeps it apart from the plain PdfVersion tests
// below; GoogleTest does not allow one suite to mix fixture classes.
INSTANTIATE_TEST_SUITE_P(Pdf, PdfVersion, ::testing::ValuesIn(kPdfCases), FCaseName());

TEST(PdfVersion, MissingFileGivesNothing)
{
    EXPECT_EQ(ReadPdfVersion("/nonexistent/zum/none.pdf"), "");
}

// The header versions of the corpus files, as their first bytes show them.
TEST(PdfVersion, CorpusPdfsGiveTheirHeaderVersions)
{
    const auto files = CorpusFiles("other", {".pdf"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    const std::pair<const char*, const char*> expected[] = {
        {"pdf_fess_test.pdf", "1.5"},
        {"pdf_fess_test_open_password.pdf", "1.6"},
        {"pdf_jwcadrepo_span.pdf", "1.4"},
        {"pdf_libtiffnet_bitmap-zip-pc.tif.pdf", "1.2 "},
        {"pdf_okular_RequestFullScreen.pdf", "1.3"},
        {"pdf_okular_file1.pdf", "1.5"},
        {"pdf_okular_hello_with_dummy_signature.pdf", "1.6"},
        {"pdf_okular_pdf_with_links.pdf", "1.4"},
        {"pdf_textract_raw_text.pdf", "1.3"},
    };
    // A PDF added to the folder without a row here changes the count and fails. One that was
    // renamed fails in the loop, as a missing file gives an empty version.
    EXPECT_EQ(files.size(), std::size(expected));
    for (const auto& [file, version] : expected)
        EXPECT_EQ(ReadPdfVersion((CorpusDir() / "other" / file).string()), version) << file;
}

}  // namespace
