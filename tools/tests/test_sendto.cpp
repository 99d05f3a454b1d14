/*
 * Checks how a send-to folder is read into menu entries and where that folder is found. The first
 * test fills a folder with links and .desktop files and compares name, kind and target of each
 * entry. The second checks the upper limit, a folder that doesn't exist and the making of the
 * default folder. Both work in temporary folders.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/sendto.h"

TEST(SendTo, EntriesByKindAndName)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    const std::string folder = root + "SendTo/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "納品").c_str(), 0755), 0);
    std::ofstream(root + "tool.sh") << "#!/bin/sh\n";
    // A new file isn't executable, and without this mode the link to it would be no more a program
    // than the one to notes.txt.
    chmod((root + "tool.sh").c_str(), 0755);
    std::ofstream(root + "notes.txt") << "text";
    std::ofstream(folder + "viewer.desktop") << "[Desktop Entry]\nName=Viewer\nName[ja]=ビューア\nIcon=eog\nExec=eog %U\n";
    std::ofstream(folder + "noexec.desktop") << "[Desktop Entry]\nName=Nothing\n";
    ASSERT_EQ(symlink((root + "納品").c_str(), (folder + "納品フォルダ").c_str()), 0);
    ASSERT_EQ(symlink((root + "tool.sh").c_str(), (folder + "tool.sh").c_str()), 0);
    ASSERT_EQ(symlink((root + "gone").c_str(), (folder + "gone.lnk").c_str()), 0);
    ASSERT_EQ(symlink((root + "notes.txt").c_str(), (folder + "notes").c_str()), 0);
    std::ofstream(folder + ".hidden") << "";

    // Of the seven items four remain: the .desktop file without Exec, the link to a plain text
    // file and the dot file are left out.
    const std::vector<tagSENDTOENTRY> entries = ListSendToEntries(folder);
    struct {
        const char* name;
        ESendToKind kind;
        // A link gives the path it leads to, a desktop entry its own file, and a broken link
        // nothing.
        std::string target;
    } const expected[] = {
        {"gone", ESendToKind::Broken, ""},
        {"tool", ESendToKind::Program, root + "tool.sh"},
        {"ビューア", ESendToKind::DesktopEntry, folder + "viewer.desktop"},
        {"納品フォルダ", ESendToKind::Folder, root + "納品"},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ(entries[i].target, expected[i].target) << i;
    }
    EXPECT_EQ(entries[2].icon, "eog");
    EXPECT_EQ(entries[2].exec, "eog %U");
}

TEST(SendTo, AtMostTheMenusCommandsAndTheFolderIsMade)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    for (int i = 0; i < kMaxSendToEntries + 5; ++i)
        mkdir((folder + "f" + std::to_string(100 + i)).c_str(), 0755);
    EXPECT_EQ(ListSendToEntries(folder).size(), static_cast<size_t>(kMaxSendToEntries));
    EXPECT_TRUE(ListSendToEntries(folder + "missing/").empty());

    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // Points the data folder into the temporary one, so the test makes nothing in the user's own.
    // The data folder doesn't exist yet, so the whole chain of folders has to be made.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
    const std::string made = GetSendToFolder(true);
    qputenv("XDG_DATA_HOME", old);
    EXPECT_EQ(made, dir.path().toStdString() + "/data/Zumira6/SendTo/");
    struct stat status{};
    EXPECT_TRUE(stat(made.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}
