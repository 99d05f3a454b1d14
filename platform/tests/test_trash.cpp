// The trash of a private XDG data folder: the file moves there with its info file, and a file
// that is gone is told apart from a failure.
#include "platform/trash.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

// Runs the two deletion functions on real files in a temporary folder and then looks at the disk.
// The first test points XDG_DATA_HOME into that folder, so that the trash lies there too, and
// checks the moved entries and the info record. The second test deletes a tree and a link and
// checks that the link's target survives.
TEST(Trash, MovesIntoTheTrashWithItsInfoFile)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    const std::string file = dir.path().toStdString() + "/図面 1.jww";
    std::ofstream(file) << "drawing";
    const std::string folder = dir.path().toStdString() + "/sub";
    QDir().mkpath(QString::fromStdString(folder + "/inner"));

    EXPECT_EQ(MoveToTrash(file), ETrashResult::Trashed);
    EXPECT_EQ(MoveToTrash(folder), ETrashResult::Trashed);
    // The first call already took the file away, so the existence check at the start of
    // MoveToTrash answers before Qt is asked.
    EXPECT_EQ(MoveToTrash(file), ETrashResult::Vanished);
    // The variable belongs to the whole process, so it is put back before the ASSERT below, which
    // can leave the test early.
    qputenv("XDG_DATA_HOME", old);

    const QString trash = dir.filePath(QStringLiteral("data/Trash"));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/図面 1.jww")));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/sub/inner")));
    QFile info(trash + QStringLiteral("/info/図面 1.jww.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QByteArray text = info.readAll();
    EXPECT_TRUE(text.startsWith("[Trash Info]\n")) << text.constData();
    EXPECT_TRUE(text.contains("Path=")) << text.constData();
    EXPECT_TRUE(text.contains("DeletionDate=")) << text.constData();
}

TEST(Trash, PermanentDeleteRemovesFilesLinksAndFolders)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    QDir().mkpath(QString::fromStdString(root + "tree/a/b"));
    std::ofstream(root + "tree/a/b/x") << "x";
    std::ofstream(root + "kept") << "kept";
    QFile::link(QString::fromStdString(root + "kept"), QString::fromStdString(root + "link"));
    EXPECT_TRUE(DeletePermanently(root + "tree"));
    EXPECT_TRUE(DeletePermanently(root + "link"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root + "tree")));
    // isSymLink asks about the link itself, where QFile::exists would answer for its target.
    EXPECT_FALSE(QFileInfo(QString::fromStdString(root + "link")).isSymLink());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(root + "kept")));  // the link's target stays
}
