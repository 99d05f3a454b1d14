// `zumira6-cli settings`: the user's settings as the viewer loads them, or its file kind table.
#pragma once

#include <cstdio>

constexpr char kSettingsUsage[] = "usage: zumira6-cli settings [--kinds]\n";

constexpr char kSettingsHelp[] =
    "Prints the settings as the viewer loads them (a damaged value as its default), one\n"
    "Section/Key=value line each, without writing the settings file.\n"
    "  --kinds  prints the file kind table instead: index, extension, association flag,\n"
    "           enable flag and name (tab-separated)\n";

// Reads the settings file of $XDG_CONFIG_HOME (defaults where values are absent) and never
// writes it. Prints "Section/Key=value" lines in the save order, or with --kinds one line per
// kind row: index, extension, association flag, enable flag, display name (tab-separated).
// Returns 0, or 2 on a usage error.
int RunSettingsCommand(int argc, char** argv, std::FILE* out);
