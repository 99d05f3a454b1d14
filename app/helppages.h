// The manual: where it is, and which of its pages answers for a part of the window. Every widget
// or dialog names its topic; F1 opens the topic's page, "目次" the table of contents.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct tabHELPTOPIC {
    const char* topic;  // "filelist"
    const char* page;   // "filelist.html", or with a section: "window.html#cells"
};

// Every topic with its page (the manual's check holds each page to exist).
std::span<const tabHELPTOPIC> GetHelpTopics();
// The page of a topic; the table of contents for an unknown or empty one.
const char* GetHelpPage(std::string_view topic);

inline constexpr const char* kHelpContents = "contents";
inline constexpr const char* kHelpUsage = "usage";

// Where the manual may be, best first: installed beside the program (PROGRAM/../share/zumira6/manual),
// then the source tree it was built from.
std::vector<std::string> GetManualFolderCandidates(const std::string& programFolder);
// The first candidate that holds the manual's index.html; empty when none does.
std::string FindManualFolder(const std::vector<std::string>& candidates);
// "file:///…/window.html#cells" for a page of the manual in folder.
std::string GetManualPageUrl(const std::string& folder, std::string_view page);
