// The arguments of `zumira6-cli thumbnail`, as a file manager's thumbnailer entry passes them.
#pragma once

#include <string>
#include <string_view>

constexpr char kThumbnailUsage[] =
    "usage: zumira6-cli thumbnail -s SIZE [--timeout SECONDS] INPUT OUTPUT.png\n"
    "       INPUT: a path or a file: URI\n";

constexpr char kThumbnailHelp[] =
    "Writes the file manager's thumbnail of INPUT: the cell painted on white, nothing when the file\n"
    "cannot be shown.\n"
    "  -s SIZE            the longest side in pixels, 1 to 1024\n"
    "  --timeout SECONDS  1 to 3600 (default 20): the process ends with exit 1 and writes nothing\n";

constexpr int kMaxThumbnailSize = 1024;
constexpr int kDefaultThumbnailTimeout = 20;  // seconds
constexpr int kMaxThumbnailTimeout = 3600;

struct tagTHUMBNAILOPTIONS {
    int size = 0;       // the longest side in pixels, 1 to kMaxThumbnailSize
    std::string input;  // as given: a path or a URI
    std::string output;
    int timeoutSeconds = kDefaultThumbnailTimeout;
};

// Parses the arguments after "thumbnail". False with the reason in error on a usage error.
bool ParseThumbnailOptions(int argc, char** argv, tagTHUMBNAILOPTIONS& options, std::string& error);

// The local path an input names. An input that starts with "/" or with no "scheme:" is a path and
// kept as it is; a file: URI (scheme in any case) gives its percent-decoded path when its host is
// empty, "localhost" or this machine's name. False for any other scheme, another host, a
// fragment, a bad or NUL escape, or an escaped "/".
bool GetInputPath(std::string_view input, std::string& path);
