// The program's private temporary folder "<tmp>/ZUM<hex>": made at start, held by a lock for the
// whole run so that other instances can tell it is in use, removed with its content at exit.
#pragma once

#include <string>

class CTempFolder {
public:
    CTempFolder() = default;
    // Removes the folder (RemoveNow).
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Makes "<tempRoot>/ZUM<hex>" with mode 0700, hex being the monotonic clock in milliseconds
    // (the next free value when the name is taken), and locks it. False, with no folder left
    // behind, when that fails or this object already holds a folder; callers carry on without
    // one.
    bool Create(const std::string& tempRoot);
    // Create in GetTempRoot().
    bool Create();
    bool IsCreated() const { return !m_strPath.empty(); }
    // The folder without a trailing "/"; empty when none was made.
    const std::string& GetPath() const { return m_strPath; }
    // Deletes the folder and everything in it, symbolic links as links (never what they point
    // to), then drops the lock. Does nothing the second time. Not for a signal handler: it
    // allocates.
    void RemoveNow();

    // $TMPDIR when it names a folder, else "/tmp"; without a trailing "/".
    static std::string GetTempRoot();
    // Removes every "ZUM<hex>" folder of this user in tempRoot whose lock nobody holds (the
    // program that made it ended without removing it). Held folders, symbolic links, files,
    // other users' folders and folders without a lock file are left alone. The number removed.
    static int RemoveStaleFolders(const std::string& tempRoot);

private:
    bool CreateIn(const std::string& root, unsigned long tick);

    std::string m_strPath;
    std::string m_strRoot;
    std::string m_strName;
    int m_nLockFd = -1;
};
