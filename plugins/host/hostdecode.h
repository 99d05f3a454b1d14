// The helper's two jobs: describing a plug-in for the viewer's list, and asking plug-ins for a
// picture the way the document asks them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "-" when the file is not a loadable shared object, exports no GetPluginInfo or gives no name;
// else the entry-point letters, a tab and the name (tabs and line ends in it made spaces).
std::string DescribePlugin(const std::string& path);

// The answer of --decode (hostprotocol.h) for the file at path: the plug-ins are walked in the
// order given and the first whose IsSupported says 1 decodes it; no other is asked after it.
std::vector<uint8_t> DecodeWithPlugins(const std::string& path, int size, const std::vector<std::string>& plugins);
