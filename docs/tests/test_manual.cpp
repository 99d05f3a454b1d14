// The manual against the program: every link and picture resolves inside the manual, every page
// the help commands open exists, and every menu text, setting key and command-line command the
// pages name exists in the program's own tables and sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/helppages.h"
#include "resources/commandtexts.h"
#include "resources/menus.h"

namespace {

namespace fs = std::filesystem;

// Tests the HTML manual by pulling links, ids and marked names out of its pages with regular
// expressions and looking them up in the files, the program's tables, its sources and the tool's
// help output. ReadPages loads the pages by file name and Matches collects the captures that the
// tests walk through. Mismatches are reported with EXPECT, so one run lists them together, while
// ASSERT ends a test that has lost its footing. A file that cannot be opened reads as empty text.
// The directories and the tool's path come from ZUM_ macros set outside the code.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pages by file name.
std::map<std::string, std::string> ReadPages()
{
    std::map<std::string, std::string> pages;
    // Looks at the top directory only; pages in subdirectories are not collected.
    for (const auto& entry : fs::directory_iterator(ZUM_MANUAL_DIR))
        if (entry.path().extension() == ".html")
            pages[entry.path().filename().string()] = ReadText(entry.path());
    return pages;
}

std::set<std::string> IdsOf(const std::string& page)
{
    std::set<std::string> ids;
    // The word boundary keeps an attribute such as grid="x" from counting as an id.
    static const std::regex kId(R"re(\bid="([^"]+)")re");
    for (std::sregex_iterator it(page.begin(), page.end(), kId), end; it != end; ++it)
        ids.insert((*it)[1]);
    return ids;
}

std::vector<std::string> Matches(const std::string& page, const std::regex& pattern)
{
    // The pattern needs a capture group, because only group 1 of each hit is kept.
    std::vector<std::string> found;
    for (std::sregex_iterator it(page.begin(), page.end(), pattern), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

// "ファイル名をコピー(&C)...\tCtrl+C" as the manual writes it: "ファイル名をコピー".
std::string Plain(std::string text)
{
    // Cut the shortcut first, since the dots are at the end only once it is gone. Without a tab,
    // find gives npos and the whole text stays.
    text = text.substr(0, text.find('\t'));
    // Accepts a single or doubled ampersand, so (&C) and (&&C) both go.
    static const std::regex kAccess(R"(\(&&?[A-Za-z0-9]\))");
    text = std::regex_replace(text, kAccess, "");
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.resize(text.size() - 3);
    return text;
}

// Resolves "window.html#cells" from a page; empty when it holds, else what is wrong.
std::string CheckTarget(const std::map<std::string, std::string>& pages, const std::string& from, const std::string& target)
{
    const size_t hash = target.find('#');
    // "#cells" has its hash at 0 and means the page itself; without a hash, substr takes the whole
    // target.
    const std::string file = hash == 0 ? from : target.substr(0, hash);
    const auto page = pages.find(file);
    // Targets that are not loaded pages, such as pictures, only have to exist on disk.
    if (page == pages.end())
        return fs::exists(fs::path(ZUM_MANUAL_DIR) / file) ? "" : "no file " + file;
    if (hash != std::string::npos && !IdsOf(page->second).contains(target.substr(hash + 1)))
        return "no id " + target.substr(hash + 1) + " in " + file;
    return "";
}

TEST(Manual, LinksPicturesAndHelpPagesResolveInsideIt)
{
    const auto pages = ReadPages();
    // With no pages loaded, the link loop would pass without checking anything.
    ASSERT_TRUE(pages.contains("index.html"));
    static const std::regex kLink(R"re((?:href|src)="([^"]+)")re");
    for (const auto& [name, page] : pages) {
        for (const std::string& target : Matches(page, kLink)) {
            if (target.starts_with("http://") || target.starts_with("https://"))
                continue;
            EXPECT_EQ(CheckTarget(pages, name, target), "") << name << ": " << target;
        }
    }
    for (const tabHELPTOPIC& topic : GetHelpTopics())
        EXPECT_EQ(CheckTarget(pages, "index.html", topic.page), "") << topic.topic;
}

TEST(Manual, MenuTextsAreThoseOfTheMenus)
{
    std::set<std::string> texts;
    for (const tabMENU& menu : GetMenus()) {
        // Titles, items and command texts are reduced by Plain, but the manual's text is not, so
        // the pages must already use the short form.
        texts.insert(Plain(menu.title));
        for (const tabMENUITEM& item : menu.items)
            texts.insert(Plain(item.text));
    }
    for (const tabCOMMANDTEXT& command : GetCommandTexts())
        texts.insert(Plain(command.menuText));
    // The text must hold no nested tag, and it is compared as written, with HTML entities left
    // undecoded.
    static const std::regex kMenu(R"re(<span class="menu">([^<]+)</span>)re");
    for (const auto& [name, page] : ReadPages())
        for (const std::string& text : Matches(page, kMenu))
            EXPECT_TRUE(texts.contains(text)) << name << ": " << text;
}

TEST(Manual, SettingKeysAreReadByThePrograms)
{
    // Every quoted name in the program's sources, tests left out.
    std::set<std::string> literals;
    // The closing quote must follow the name directly, so a literal with spaces or punctuation
    // inside does not count.
    static const std::regex kLiteral(R"re("([A-Za-z][A-Za-z0-9_]*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(ZUM_SOURCE_DIR)) {
        const std::string path = entry.path().string();
        // These are substring tests on the full path: "/build" also skips a directory like
        // build-debug, and the source root's own path must contain none of them.
        if (path.find("/build") != std::string::npos || path.find("/tests/") != std::string::npos ||
            path.find("/.git/") != std::string::npos || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
            continue;
        const std::string text = ReadText(entry.path());
        for (const std::string& name : Matches(text, kLiteral))
            literals.insert(name);
    }
    static const std::regex kKey(R"re(<code class="key">([^<]+)</code>)re");
    for (const auto& [name, page] : ReadPages()) {
        for (const std::string& key : Matches(page, kKey)) {
            const size_t slash = key.find('/');
            ASSERT_NE(slash, std::string::npos) << name << ": " << key << " (Section/Key)";
            // Section and key are looked up separately; the test shows that both names occur in
            // the sources, not that they are used together.
            EXPECT_TRUE(literals.contains(key.substr(0, slash))) << name << ": section of " << key;
            EXPECT_TRUE(literals.contains(key.substr(slash + 1))) << name << ": key " << key;
        }
    }
}

TEST(Manual, CommandLineCommandsAreThoseOfTheTool)
{
    std::string help;
    // The single quotes keep a path with spaces in one piece for the shell. Only standard output
    // is read, so the help must be printed there.
    if (FILE* pipe = popen("'" ZUM_CLI_PATH "' --help", "r")) {
        char buffer[512];
        // A line longer than the buffer arrives in pieces, which the appending joins again.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            help += buffer;
        pclose(pipe);
    }
    // popen can succeed even when the tool does not start, because the shell does; this stops with
    // one failure instead of one for each command.
    ASSERT_NE(help.find("usage:"), std::string::npos);
    static const std::regex kCommand(R"re(<code class="cli">zumira6-cli ([a-z-]+)</code>)re");
    // The trailing space makes the name match whole: a command "text" is not satisfied by a usage
    // line for "text-index".
    for (const auto& [name, page] : ReadPages())
        for (const std::string& command : Matches(page, kCommand))
            EXPECT_NE(help.find("usage: zumira6-cli " + command + " "), std::string::npos) << name << ": " << command;
}

}  // namespace
