// Settings in the user's INI file: read whole when the store is made, written whole by Flush
// through a new file that is renamed over the old one.
#pragma once

#include <string>

#include "app/memorysettingsstore.h"

class CIniSettingsStore : public CMemorySettingsStore {
public:
    // Reads the file; a missing, unreadable or damaged file gives what could be parsed (often
    // nothing), so every value not found falls back to its default.
    explicit CIniSettingsStore(std::string path);

    // Writes every section into a new file beside the old one and renames it over the old one.
    // False when the folder cannot be made or written; the old file is then left as it was.
    bool Flush() override;

    const std::string& GetPath() const;

private:
    void ReadFile();

    std::string m_strPath;
};

// "$XDG_CONFIG_HOME/QX/Zumira6.conf", with "~/.config" when XDG_CONFIG_HOME is unset, empty or relative.
std::string GetUserSettingsPath();
