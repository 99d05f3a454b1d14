// The window with picture plug-ins: PDF drawings and a metafile show their pictures in their
// cells, the encrypted PDF and a file whose plug-in crashes show their icons, and the window goes
// on. The page is saved as a screenshot for review.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/ui/tests/windowfixture.h"
#include "display/cellpaint.h"

namespace {

class WindowPluginsTest : public CWindowFixture {};

TEST_F(WindowPluginsTest, PdfAndMetafileCellsShowTheirPictures)
{
    const auto pdfs = CorpusFiles("other", {".pdf"});
    const auto metafiles = CorpusFiles("other", {".wmf"});
    if (pdfs.empty() || metafiles.empty())
        GTEST_SKIP() << "no corpus PDF or WMF files";
    std::filesystem::create_directories(Folder());
    for (const auto& file : pdfs)
        std::filesystem::copy_file(file, Folder() / file.filename());
    std::filesystem::copy_file(metafiles[0], Folder() / metafiles[0].filename());
    // A file that only a crashing plug-in of the user's folder takes.
    const std::filesystem::path spi = std::filesystem::path(m_dir.path().toStdString()) / "spi";
    std::filesystem::create_directories(spi);
    std::filesystem::copy_file(ZUM_TEST_PLUGIN_DIR "/crashes.so", spi / "crashes.so");
    std::ofstream(Folder() / "zz-crash.bin") << "ZTST";
    WriteSettings("[Settings]\nDivide_Mode=32778\n[Files]\nSpiPath=" + spi.string() + "\n");
    Start();

    int pictures = 0;
    int icons = 0;
    for (int slot = 0; slot < m_app->GetCellCount(); ++slot) {
        const CDrawView* cell = m_app->GetCell(slot);
        ASSERT_TRUE(cell && cell->GetDocument());
        const CDrawDoc& doc = *cell->GetDocument();
        SCOPED_TRACE(doc.GetFileName());
        const bool shown = doc.GetFileName().find("password") == std::string::npos
                           && doc.GetFileName() != "zz-crash.bin";
        EXPECT_EQ(GetCellContent(doc), shown ? ECellContent::Picture : ECellContent::Icon);
        (shown ? pictures : icons) += 1;
        if (doc.GetFileName() == "zz-crash.bin") {
            EXPECT_EQ(doc.GetLoadNotes().Count("plug-in crashed"), 1);
        }
    }
    EXPECT_EQ(pictures, static_cast<int>(pdfs.size()));  // the PDFs but the encrypted one, and the metafile
    EXPECT_EQ(icons, 2);
    m_app->GetMainFrame()->grab().toImage().save("/tmp/zumira6-window-pdf-cells.png");
}

// A DWG library named in the settings draws the DWG cells of a divided page ("DWG_View" 2) on
// white; the dialog's library choices are then enabled.
TEST_F(WindowPluginsTest, DwgLibraryPaintsItsCells)
{
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / "plan.dwg") << "AC1015" << std::string(200, '\0');
    std::ofstream(Folder() / "zero.dwg") << "AC1015" << std::string(200, '\0');  // the library opens nothing
    WriteSettings("[Settings]\nDivide_Mode=32776\nBack_Color=0\nCadLibrary=" ZUM_TEST_CAD "\n[Files]\nDWG_View=2\n");
    Start();
    EXPECT_TRUE(m_app->HasDwgLibrary());
    EXPECT_EQ(m_app->GetValues().dwgView, 2);
    ASSERT_GE(m_app->GetCellCount(), 2);
    for (int slot = 0; slot < 2; ++slot) {
        CDrawView* cell = m_app->GetCell(slot);
        ASSERT_TRUE(cell && cell->GetDocument());
        const CDrawDoc& doc = *cell->GetDocument();
        SCOPED_TRACE(doc.GetFileName());
        EXPECT_EQ(doc.GetViewerMode(), 1);
        EXPECT_EQ(GetCellContent(doc), ECellContent::CadDrawing);
        const QImage image = cell->grab().toImage();
        const tagPIXRECT rc = cell->GetDrawingRect();
        const QColor centre = image.pixelColor((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        const QColor corner = image.pixelColor(rc.left + 8, rc.bottom - 8);
        EXPECT_EQ(corner, QColor(Qt::white));  // white even on a black page
        EXPECT_EQ(centre, doc.GetFileName() == "plan.dwg" ? QColor(0, 0xAA, 0) : QColor(Qt::white));
    }
    m_app->GetMainFrame()->grab().toImage().save("/tmp/zumira6-window-dwg-library.png");
}

}  // namespace
