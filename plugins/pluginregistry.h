// The picture plug-ins the viewer knows: loaded folder by folder, asked last loaded first. The
// plug-ins themselves are only ever loaded by the helper program; the registry holds what the
// helper reported about each.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct tagPLUGINRECORD {
    std::string strPath;
    std::string strName;  // the text of information number 1
    bool bIsSupported = false;
    bool bGetPicture = false;
    bool bGetPreview = false;
    bool bGetPictureInfo = false;
};

// What a document needs to ask the plug-ins: an unchanging copy, safe to share with workers
// while the registry is loaded again.
struct tagPLUGINSET {
    std::string strHostPath;              // the helper program
    std::chrono::milliseconds limit{0};   // one helper run's time limit
    std::vector<tagPLUGINRECORD> plugins;  // in loading order
};

constexpr std::chrono::milliseconds kPluginTimeLimit{5000};

class CPluginRegistry {
public:
    explicit CPluginRegistry(std::string hostPath, std::chrono::milliseconds limit = kPluginTimeLimit);

    // Appends the plug-ins of folder (trailing "/" ignored): its files named "*.spi" or "*.so",
    // in name order. Skipped: folders, files that are not shared objects, plug-ins without
    // GetPluginInfo or a name, a name already listed, and one that crashes or hangs the helper.
    // Returns how many were added.
    int LoadPlugins(const std::string& folder);
    void UnloadPlugins();

    const std::vector<tagPLUGINRECORD>& GetPlugins() const { return m_pSet->plugins; }
    std::shared_ptr<const tagPLUGINSET> GetSet() const { return m_pSet; }
    // A set listed elsewhere (ListPluginSet on a worker) takes the place of this one.
    void SetSet(std::shared_ptr<const tagPLUGINSET> set) { m_pSet = std::move(set); }

private:
    std::shared_ptr<const tagPLUGINSET> m_pSet;
};

// What LoadPlugins does, on a copy: base with the plug-ins of folder appended, and how many were
// added. It runs the helper program and touches no registry, so it may run on a worker.
std::shared_ptr<const tagPLUGINSET> ListPluginSet(const std::shared_ptr<const tagPLUGINSET>& base,
                                                  const std::string& folder, int* added = nullptr);

// The plug-in files of folder in name order ("*.spi", "*.so", regular files or links to them).
std::vector<std::string> ListPluginFiles(const std::string& folder);
