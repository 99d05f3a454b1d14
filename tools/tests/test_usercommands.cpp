/*
 * Checks the logic behind the user commands without any dialog or started program. FindCommand
 * picks the command for an extension, CheckCommandEntry judges an entry before it is stored, and
 * FileManagerCall and MailCall only build a program name with its arguments.
 */
#include <gtest/gtest.h>

#include "tools/usercommands.h"

TEST(UserCommands, FindCommandIgnoresCaseAndPrefersTheLastEntry)
{
    const std::vector<tagUSERCOMMAND> commands{{"jww", 1, "/usr/bin/a"}, {"dxf", 0, "/usr/bin/b"}, {"jww", 1, "/usr/bin/c"}};
    struct {
        const char* extension;
        const char* program;
    } const cases[] = {{"jww", "/usr/bin/c"}, {"JWW", "/usr/bin/c"}, {"Dxf", "/usr/bin/b"}, {"pdf", nullptr}, {"", nullptr}};
    // A missing command is compared as "-", so the test never reads through a null pointer when
    // the result is not the expected one.
    for (const auto& c : cases) {
        const tagUSERCOMMAND* found = FindCommand(commands, c.extension);
        EXPECT_EQ(found ? found->program : std::string("-"), c.program ? c.program : "-")
            << c.extension;
    }
}

TEST(UserCommands, EntryChecksInTheirOrder)
{
    const std::vector<tagUSERCOMMAND> commands{{"jww", 1, "/usr/bin/a"}};
    // The extension is checked before the program: with both empty the answer is NoExtension.
    // Repeats are found regardless of case, so JWW collides with jww.
    struct {
        bool adding;
        const char* extension;
        const char* program;
        ECommandCheck check;
    } const cases[] = {
        {true, "", "", ECommandCheck::NoExtension},
        {true, "JWW", "/x", ECommandCheck::ExtensionExists},
        {true, "dxf", "", ECommandCheck::NoProgram},
        {true, "dxf", "/x", ECommandCheck::Ok},
        {false, "jww", "", ECommandCheck::NoProgram},
        {false, "jww", "/x", ECommandCheck::Ok},  // editing keeps its own extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCommandEntry(commands, c.adding, c.extension, c.program), c.check) << c.extension;
}

TEST(UserCommands, FileManagerAndMailCalls)
{
    const tagSTARTCALL own = FileManagerCall("/usr/bin/thunar", "/home/u/図面/");
    EXPECT_EQ(own.program, "/usr/bin/thunar");
    EXPECT_EQ(own.args, std::vector<std::string>{"/home/u/図面/"});
    EXPECT_EQ(FileManagerCall("", "/d/").program, "xdg-open");
    // Each path is an argument of its own behind its own --attach, so the blank in "a b.jww" needs
    // no quoting.
    const tagSTARTCALL mail = MailCall({"/d/a b.jww", "/d/-x"});
    EXPECT_EQ(mail.program, "xdg-email");
    EXPECT_EQ(mail.args, (std::vector<std::string>{"--attach", "/d/a b.jww", "--attach", "/d/-x"}));
}
