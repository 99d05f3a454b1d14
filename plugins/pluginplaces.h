// Where the helper program and the plug-ins built with the viewer are: beside an installed
// program, else in the build tree it was built in.
#pragma once

#include <string>

// The helper program zumira6-plugin-host; the installed one when it is there.
std::string GetPluginHostPath();
// The folder of the plug-ins built with the viewer (PDF, WMF); loaded before the user's folder.
std::string GetBuiltinPluginFolder();
