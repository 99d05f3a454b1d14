// The user folders follow the XDG user directories of the environment, and a folder that does
// not exist gives nothing.
#include "platform/userfolders.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(UserFolders, FollowTheXdgUserDirectories)
{
    QTemporaryDir home;
    const std::string root = home.path().toStdString();
    std::filesystem::create_directories(root + "/config");
    std::filesystem::create_directories(root + "/ドキュメント");
    std::ofstream(root + "/config/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    EXPECT_EQ(GetUserFolder(EUserFolder::Documents), root + "/ドキュメント/");
    EXPECT_EQ(GetUserFolder(EUserFolder::Desktop), "");  // named, but not there
    EXPECT_EQ(GetUserFolder(EUserFolder::Home), root + "/");
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
