// Which application opens a kind of file: the freedesktop MIME associations stand in for the
// registry's file classes.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyfile.h"

class QMimeType;

// The MIME associations of the XDG folders as they stand when it is made: every mimeapps.list
// and mimeinfo.cache is read once, each application's .desktop file at most once. For one
// thread (it remembers what it looked up).
class CMimeAssociations {
public:
    CMimeAssociations();

    // True when a default or added application for the MIME type of the extension (with its
    // dot) exists and its Exec line names a program.
    bool HasAssociatedApp(std::string_view extension) const;

    // The .desktop file of the application that opens the file (its MIME type from its name
    // and, where the name says nothing, its content); "" when there is none.
    std::string FindAppForFile(const std::string& path) const;
    // The same for a MIME type named directly ("x-scheme-handler/mailto").
    std::string FindAppForTypeName(const std::string& mimeType) const;

private:
    std::string FindAppForMimeType(const QMimeType& type) const;
    std::string FindAppForType(const std::vector<std::string>& names) const;
    std::string FirstUsable(const std::vector<std::string>& ids, const std::set<std::string>& removed) const;
    const std::string& FindUsableApp(const std::string& id) const;

    std::vector<std::string> m_vecAppDirs;
    std::vector<CKeyFile> m_vecLists;   // mimeapps.list files, highest priority first
    std::vector<CKeyFile> m_vecCaches;  // mimeinfo.cache of the applications folders, in their order
    mutable std::map<std::string, std::string, std::less<>> m_mapUsable;  // desktop file by id; "" unusable
};

// One lookup against the associations as they stand now.
bool HasAssociatedApp(std::string_view extension);

// The program of a command line: cut before the first field code (%f %F %u %U) and then before
// the last space; the text between the first and the last double quote when there is one.
// Empty when there is none.
std::string ProgramOfCommand(std::string_view command);
