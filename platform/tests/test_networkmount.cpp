// Network shares through gio, driven against a stand-in gio that asks gio's questions: the
// answers come from the login, a wrong password fails with gio's words, the arguments are an
// argument list, and nothing but a share address is ever passed.
#include "platform/networkmount.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace {

// Runs CNetworkMount against a shell script in a temporary folder, so no real share or gio is
// needed. The script's log shows what reached it.
class NetworkMount : public testing::Test {
protected:
    // Waiting for a signal needs an event loop, and that needs an application object. It is made
    // once if there is none yet and stays until the program ends.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            // Static because QCoreApplication keeps references to argc and argv for as long as it
            // lives.
            static int argc = 1;
            static char name[] = "zum_platform_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    // A gio that asks like gio, writes its arguments and the answers to a log, and succeeds for
    // the password "secret".
    std::string FakeGio()
    {
        const std::string path = m_dir.path().toStdString() + "/gio";
        // The script finds its log beside itself through $0. The first echo starts the log anew,
        // the later ones append. An unmount ends before the questions. After a wrong password it
        // asks again: if the input is closed by then, it reports "access denied" and ends with 2;
        // if a second password came, it would end with 3 without those words.
        std::ofstream(path) << "#!/bin/sh\n"
                               "log=\"$(dirname \"$0\")/log\"\n"
                               "echo \"args:$*\" > \"$log\"\n"
                               "[ \"$2\" = \"-u\" ] && exit 0\n"
                               "printf 'Authentication Required\\nUser [me]: '; read u; echo \"user:$u\" >> \"$log\"\n"
                               "printf 'Domain [WORKGROUP]: '; read d; echo \"domain:$d\" >> \"$log\"\n"
                               "printf 'Password: '; read p\n"
                               "[ \"$p\" = secret ] && exit 0\n"
                               "printf 'Password: '; read p2 || { echo 'gio: access denied'; exit 2; }\n"
                               "exit 3\n";
        // A file written by a stream is not executable, and the script could not be started
        // without this.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // Holds the arguments and answers of the latest run only. The script does not write the
    // password down.
    std::string Log() const
    {
        std::ifstream in(m_dir.path().toStdString() + "/log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    QTemporaryDir m_dir;
};

// A known scheme alone is not enough: the host may not be empty, begin with "-" or hold a space,
// and a line break in the path is refused as well.
TEST(ShareAddress, OnlySharesOfKnownSchemesWithAHost)
{
    const struct {
        const char* address;
        bool ok;
    } kRows[] = {
        {"smb://server/share", true},   {"sftp://user@host/home", true}, {"nfs://10.0.0.2/export", true},
        {"davs://example.org/dav", true}, {"-h", false},                  {"/home/user", false},
        {"file:///etc", false},          {"smb://", false},               {"smb://-oops/share", false},
        {"smb://host/a\nb", false},      {"http://host/", false},         {"smb://ho st/share", false},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(IsShareAddress(row.address), row.ok) << row.address;
}

TEST_F(NetworkMount, AnswersGiosQuestionsFromTheLogin)
{
    CNetworkMount mount(FakeGio());
    // Attached before Mount is called, so the signal cannot be missed.
    QSignalSpy done(&mount, &CNetworkMount::finished);
    // Mount only tells whether the run began; the outcome comes later with finished, as a flag and
    // a text. If it did not begin, waiting would merely use up the 10 seconds.
    ASSERT_TRUE(mount.Mount({"smb://server/図面", "tanaka", "OFFICE", "secret"}));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.at(0).at(0).toBool()) << done.at(0).at(1).toString().toStdString();
    // The args line holds the address and nothing of the login: user and domain arrive as answers
    // to the questions.
    EXPECT_EQ(Log(), "args:mount smb://server/図面\nuser:tanaka\ndomain:OFFICE\n");
}

TEST_F(NetworkMount, AWrongPasswordIsNotRepeatedAndFailsWithGiosWords)
{
    CNetworkMount mount(FakeGio());
    QSignalSpy done(&mount, &CNetworkMount::finished);
    ASSERT_TRUE(mount.Mount({"smb://server/share", "", "", "wrong"}));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.at(0).at(0).toBool());
    // These words come from the script only when its second password question meets a closed
    // input, so they also prove that the password was not sent twice.
    EXPECT_TRUE(done.at(0).at(1).toString().contains("access denied"));
}

TEST_F(NetworkMount, UnmountsARootAndRefusesWhatIsNoShare)
{
    CNetworkMount mount(FakeGio());
    // Refused before a program is started, as "--help" would be read as an option and not as an
    // address.
    EXPECT_FALSE(mount.Mount({"--help", "", "", ""}));
    EXPECT_FALSE(mount.Unmount("relative/path"));
    QSignalSpy done(&mount, &CNetworkMount::finished);
    ASSERT_TRUE(mount.Unmount("/run/user/1000/gvfs/smb-share:server=s,share=d"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.at(0).at(0).toBool());
    EXPECT_EQ(Log(), "args:mount -u /run/user/1000/gvfs/smb-share:server=s,share=d\n");
    // An empty program path stands for a machine without gio.
    EXPECT_FALSE(CNetworkMount("").IsAvailable());
}

}  // namespace
