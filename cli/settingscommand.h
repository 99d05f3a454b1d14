// `zumira6-cli settings`: the user's settings as the viewer loads them, or its file kind table.
#pragma once

#include <cstdio>

constexpr char kSettingsUsage[] = "usage: zumira6-cli settings [--kinds]\n";

// Reads the settings file of $XDG_CONFIG_HOME (defaults where values are absent) and never
// writes it. Prints "Section/Key=value" lines in the save order, or with --kinds one line per
// kind row: index, extension, association flag, enable flag, display name (tab-separated).
// Returns 0, or 2 on a usage error.
int RunSettingsCommand(int argc, char** argv, std::FILE* out);
