// The list print's text view offscreen: read-only, the chosen list face at its pixel size without
// wrapping, and the document's text under each folder's header.
#include "tools/ui/fileeditview.h"

#include <gtest/gtest.h>

#include <QTest>

#include "display/ui/sinkfont.h"

namespace {

TEST(FileEditView, ShowsTheDocumentReadOnlyInTheListFont)
{
    CFileEditView view;
    EXPECT_EQ(view.objectName(), QStringLiteral("fileEditView"));
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);
    view.SetListFont({false, 14});
    EXPECT_EQ(view.font().family(), GetFontFamily("ＭＳ 明朝"));
    EXPECT_EQ(view.font().pixelSize(), 14);
    EXPECT_TRUE(view.font().fixedPitch());
    view.SetListFont({true, 9});
    EXPECT_EQ(view.font().family(), GetFontFamily("ＭＳ ゴシック"));
    EXPECT_EQ(view.font().pixelSize(), 9);

    CFileEditDoc doc;
    doc.AddSection({"/home/利用者/図面", "2026/12/18", "  1 配置図.jww\n  2 平面図.jww\n"});
    doc.AddSection({"/home/利用者/図面/詳細", "2026/12/18", "  1 " + std::string(200, 'x') + ".dxf\n"});
    view.SetDocument(doc);
    EXPECT_EQ(view.toPlainText().toStdString(), doc.GetPlainText());
    EXPECT_EQ(view.GetTitle(), "/home/利用者/図面");
    EXPECT_EQ(view.GetDate(), "2026/12/18");
    EXPECT_EQ(view.document()->blockCount(), 9);  // the long line stays one line

    view.resize(480, 240);
    view.show();
    QTest::keyClicks(&view, QStringLiteral("abc"));
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(view.toPlainText().toStdString(), doc.GetPlainText());
    view.grab().save(QStringLiteral("/tmp/zum-fileeditview.png"));

    view.SetDocument(CFileEditDoc{});
    EXPECT_TRUE(view.toPlainText().isEmpty());
    EXPECT_EQ(view.GetTitle(), "");
}

}  // namespace
