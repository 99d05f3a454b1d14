// The summary information of Office documents (Word, Excel, PowerPoint), read from the OLE
// structured storage file through libgsf.
#pragma once

#include <optional>
#include <string>

struct tagSUMMARYINFORMATION {
    std::string title;     // property 2
    std::string subject;   // 3
    std::string author;    // 4
    std::string keywords;  // 5
    std::string comments;  // 6
};

// Initialises libgsf and registers every GObject type the probe uses. libgsf registers its
// types lazily and without a lock, so two first probes on two threads could both register one
// and crash: the program's main calls this once before any worker starts. Later calls, and
// the probe's own, do nothing.
void InitOfficeProbe();

// Nothing when the file is not a structured storage file; a property that is missing stays
// empty. Texts are UTF-8.
std::optional<tagSUMMARYINFORMATION> ReadSummaryInformation(const std::string& path);
