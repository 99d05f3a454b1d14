// A picture decoded by the plug-ins, through one run of the helper program.
#pragma once

#include <string>

#include "plugins/pluginregistry.h"
#include "readers/raster/picture.h"

enum class EPluginDecode {
    Decoded,
    NotSupported,  // no plug-in took the file (or there are none)
    Failed,        // the plug-in that took it gave no picture
    Refused,       // its bitmap did not hold together (sizes, header)
    Crashed,       // the helper ended by a signal or gave an answer that made no sense
    TimedOut,      // stopped at the time limit
    NoHost,        // the helper program could not be started
};

// Asks the plug-ins of set, the last loaded first, for the picture of the file at path, reduced
// to fit size x size by the plug-ins that can (0: the whole picture). Safe on any thread.
EPluginDecode DecodePluginPicture(const tagPLUGINSET& set, const std::string& path, int size, tagPICTURE& picture);

// The note a document records for an outcome other than Decoded and NotSupported; empty for those.
const char* PluginDecodeNote(EPluginDecode result);
