// The header lines of JWC drawings and JWK symbols: signature, title and comment, the counts and
// settings of line 2, and the string addresses of line 4.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/filea.h"
#include "base/loadstatus.h"

constexpr size_t kJwcLineSize = 200;
constexpr double kJwcDefaultDivisor = 518;

struct tagJWCHEADER {
    bool bSymbol = false;
    bool bWideBlock = false;  // drawing: block 5 of the body is 64 bytes instead of 32
    std::string title;        // code page 932, as stored
    std::string comment;
    int64_t lineCount = 0;
    int64_t arcCount = 0;
    int64_t pointCount = 0;   // symbol only
    int64_t textCount = 0;
    double scale = 1;
    int32_t paperCode = 0;    // drawing only, as stored
    double divisor = kJwcDefaultDivisor;
    uint64_t stringBase = 0;  // drawing only: addresses bounding the strings
    uint64_t stringEnd = 0;
};

// Parses text the way scanf does with a format of comma-separated "%d" ('d') and "%lf" ('f')
// conversions given by layout: leading blanks are skipped, a sign is allowed, and the parse stops
// at the first field that does not convert. Fields beyond the parsed count keep their values.
// Returns the number of fields converted.
int ParseJwcFields(std::string_view text, std::string_view layout, double* fields);

// Two addresses "seg:off,seg:off" (hexadecimal parts) before the first blank, each
// seg * 65536 + off; false when they do not parse.
bool ParseJwcAddresses(std::string_view text, uint64_t& base, uint64_t& end);

// Reads lines 1 and 2 (and 3 and 4 of a drawing), leaving the file after the last line read.
// Truncated for a short line, BadSignature without either signature, BadValue for fields that
// are missing, negative counts, or string addresses that do not parse or span more than the file.
ELoadStatus ReadJwcHeader(CFileA& file, tagJWCHEADER& header);
