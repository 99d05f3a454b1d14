// The files of a drag as other programs read them: URIs that give back each path's bytes, and
// the plain text.
#include "browse/ui/filemimedata.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace {

TEST(FileMimeData, UrisCarryTheExactBytesOfEachPath)
{
    const std::vector<std::string> paths = {"/home/u/図面/a b.jww", "/tmp/\xff\xfe.dxf", "/x/100%#?.sfc"};
    const QByteArray list = BuildUriList(paths);
    const QList<QByteArray> lines = list.split('\n');
    ASSERT_EQ(lines.size(), 4);  // each line ends with CR LF
    EXPECT_EQ(lines[1], "file:///tmp/%FF%FE.dxf\r");
    EXPECT_EQ(lines[2], "file:///x/100%25%23%3F.sfc\r");
    for (size_t i = 0; i < paths.size(); ++i) {
        const QByteArray uri = lines[static_cast<qsizetype>(i)].trimmed();
        EXPECT_EQ(QByteArray::fromPercentEncoding(uri.mid(7)).toStdString(), paths[i]) << i;
    }
    EXPECT_EQ(QUrl::fromEncoded(lines[0].trimmed()).toLocalFile(), QString::fromUtf8("/home/u/図面/a b.jww"));
}

TEST(FileMimeData, PlainTextHasOnePathALine)
{
    const auto data = MakeFileMimeData({"/a/1.jww", "/a/2.jww"});
    EXPECT_EQ(data->text(), "/a/1.jww\n/a/2.jww\n");
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_TRUE(MakeFileMimeData({})->data("text/uri-list").isEmpty());
}

}  // namespace
