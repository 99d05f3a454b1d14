// The icon cache: one rendering per MIME type, the same pixels the picture source gives a file
// of that type, and documents loaded without their icon given it on this thread.
#include "display/ui/iconcache.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "display/ui/qtpicturesource.h"

namespace {

std::string WriteFile(const QTemporaryDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

tagDOCCONTEXT DeferredContext(const CPictureSource& pictures)
{
    tagDOCCONTEXT context;
    context.pictures = &pictures;
    context.textExtensions = {"txt"};
    context.bDeferIcon = true;
    return context;
}

TEST(IconCache, RendersEachTypeOnceAsThePictureSourceDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string madeUp = WriteFile(dir, "plan.zzqx", "\x01\x02\x03");
    const std::string text = WriteFile(dir, "notes.zzqy", "abc\n");
    const CQtPictureSource source;
    CIconCache cache;
    for (const std::string& path : {madeUp, text}) {
        SCOPED_TRACE(path);
        const std::string type = GetFileIconType(path);
        const tagPICTURE& icon = cache.GetIcon(type);
        EXPECT_EQ(&cache.GetIcon(type), &icon);
        EXPECT_EQ(icon.width, 32);
        EXPECT_EQ(icon.bits, source.GetFileIcon(path).bits);
    }
    EXPECT_EQ(cache.GetTypeCount(), 2u);
    // A name the MIME database does not know still gets the generic icon.
    EXPECT_FALSE(cache.GetIcon("application/x-zumira-no-such-type").IsEmpty());
}

TEST(IconCache, SupplyIconGivesOnlyTheDocumentsWaitingForOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CQtPictureSource source;
    CIconCache cache;

    CDrawDoc waiting(DeferredContext(source));
    waiting.Load(WriteFile(dir, "broken.jww", "not a drawing"));
    ASSERT_TRUE(waiting.GetIcon().IsEmpty());
    SupplyIcon(waiting, cache);
    EXPECT_EQ(waiting.GetIcon().bits, cache.GetIcon(waiting.GetIconType()).bits);

    CDrawDoc text(DeferredContext(source));
    text.Load(WriteFile(dir, "notes.txt", "abc\n"));
    SupplyIcon(text, cache);
    EXPECT_TRUE(text.GetIconType().empty());
    EXPECT_TRUE(text.GetIcon().IsEmpty());
    EXPECT_EQ(cache.GetTypeCount(), 1u);
}

}  // namespace
