// The text document of a list print: a section per folder that lists files, each under its
// folder and print date, and the read that fills it from the shown list and its sub-folders.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "app/viewersettings.h"
#include "browse/drawinglist.h"

class CKindTable;

struct tagLISTSECTION {
    std::string title;  // the folder without its trailing "/"
    std::string date;   // empty without the print date
    std::string text;   // lines ending in "\n"
};

class CFileEditDoc {
public:
    // "ファイル一覧".
    const char* GetTitle() const;
    const std::vector<tagLISTSECTION>& GetSections() const { return m_vecSections; }
    bool IsEmpty() const { return m_vecSections.empty(); }
    void AddSection(tagLISTSECTION section) { m_vecSections.push_back(std::move(section)); }
    // Every section as the text file of the list writes it: a blank line between two sections,
    // each the title (and two blanks and the date when there is one), a blank line, its lines.
    std::string GetPlainText() const;

private:
    std::vector<tagLISTSECTION> m_vecSections;
};

// What a list read needs, copied from the window (or made by the command line) so that it can
// run on a worker.
struct tagLISTREAD {
    CDrawingList list;        // the shown folder's list
    std::vector<int> order;   // entries of list as the file list shows them, top row first
    bool bSubFolders = false;
    std::string date;         // the print date, or empty
    // What the window would list in a sub-folder.
    std::vector<std::string> patterns;
    bool bHidden = false;
    int sort = 0;
    std::vector<std::string> textExtensions;
    std::array<tagPRINTLISTITEM, kPrintListItemCount> items{};
};

// A read as the settings make it: the list print's items and sub-folders, the print date when it
// is on, and what a sub-folder lists (the kinds, hidden files, sort, text extensions). The shown
// folder's list and its order are the caller's to fill.
tagLISTREAD MakeListRead(const tagVIEWERSETTINGS& values, const CKindTable& kinds);

// Appends to doc the shown folder's section in read.order (none when it is empty), then with
// sub-folders one section per sub-folder that lists files, depth first by name, those whose
// names begin with "." left out. Reads every listed file: run it on a worker. False when cancel
// became true between two folders or two rows; doc then holds the sections read so far.
bool ReadListSections(const tagLISTREAD& read, CFileEditDoc& doc, const std::atomic<bool>& cancel);
