// The searches of the two find dialogs and of zumira6-cli find: folders that hold files of an
// extension, and files by name and by the texts they contain, read on every core with results
// handed over as they are found.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "info/fileinformation.h"

class QThreadPool;

struct tagFINDQUERY {
    std::string folder;                    // where to look, as NormaliseLookIn gives it
    std::vector<std::string> extensions;   // lower case, without the dot; "*" every file
    bool bSubFolders = false;
    bool bShowHidden = false;              // "View_Hide"
    std::string nameFilter;                // folded (FoldText); empty: every name
    std::string textFilter;                // folded; empty: no condition on the texts
    bool bDrawingTexts = false;            // the drawing's own texts count, not only its information texts
    std::vector<std::string> textExtensions;  // the active text extensions for the information probes
};

struct tagTEXTMATCH {
    std::string text;
    double x = 0, y = 0;   // the text's anchor in the drawing when bPlaced
    bool bPlaced = false;
};

struct tagFINDRESULT {
    std::string path;
    uint64_t size = 0;
    int64_t modified = 0;             // seconds since the epoch
    tagFILEINFORMATION info;          // version and the two information texts
    std::vector<tagTEXTMATCH> matches;  // the texts holding the text filter, in the file's order

    bool operator==(const tagFINDRESULT& other) const { return path == other.path; }
};

// Called for each result, one call at a time, on whichever thread found it.
using FFoundFile = std::function<void(tagFINDRESULT&&)>;
// Called with each folder as the walk reaches it, on the searching thread.
using FLookingIn = std::function<void(const std::string& folder)>;

// The texts of a file that hold the filter: the information texts, then, with
// query.bDrawingTexts, the drawing's header texts and text records.
std::vector<tagTEXTMATCH> FindTextMatches(const std::string& path, const tagFILEINFORMATION& info,
                                          const tagFINDQUERY& query);
// The file as a result when it passes the name and text filters; the extension is not looked at.
std::optional<tagFINDRESULT> EvaluateFile(const std::string& path, uint64_t size, int64_t modified,
                                          const tagFINDQUERY& query);
// Walks query.folder and evaluates each file of a chosen extension on the pool's threads and
// this one. Returns false when cancel stopped it; the results found until then were handed over.
bool SearchFiles(const tagFINDQUERY& query, const std::atomic<bool>& cancel, const FFoundFile& found,
                 const FLookingIn& lookingIn, QThreadPool& pool);
// Evaluates paths (each once) the same way, for the narrowing search and the index's updates.
bool EvaluateFiles(const std::vector<tagFINDRESULT>& files, const tagFINDQUERY& query, const std::atomic<bool>& cancel,
                   const FFoundFile& found, QThreadPool& pool);
// The folders at and below root that hold a file of extension ("*": any file), root first, then
// in pre-order. False when cancelled.
bool SearchFolders(const std::string& root, const std::string& extension, bool showHidden,
                   const std::atomic<bool>& cancel, const std::function<void(const std::string&)>& found,
                   const FLookingIn& lookingIn);
