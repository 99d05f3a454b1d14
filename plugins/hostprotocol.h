// What the viewer and its plug-in helper program say to each other: the helper's arguments and
// the answers it writes to its standard output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// zumira6-plugin-host --list <plug-in>...
//   One line per plug-in, in the order given: "-" when it is refused, else the letters of the
//   entry points it exports ("S" IsSupported, "P" GetPicture, "V" GetPreview, "I" GetPictureInfo),
//   a tab and its name. Each line is written as soon as it is known, so that a plug-in that
//   crashes the helper leaves the lines before it.
inline constexpr std::string_view kHostList = "--list";
// zumira6-plugin-host --decode <file> <size> <plug-in>...
//   The plug-ins in the order they are asked (the last loaded first); size 0 asks for the whole
//   picture. The answer is one of the tags below; a picture follows kTagPicture as the width and
//   height (uint32 each, host order) and width * height pixels 0xAARRGGBB premultiplied, top row
//   first.
inline constexpr std::string_view kHostDecode = "--decode";

inline constexpr std::string_view kTagPicture = "ZPIC";
inline constexpr std::string_view kTagNotSupported = "NONE";  // no plug-in took the file
inline constexpr std::string_view kTagFailed = "FAIL";        // the one that took it gave no picture
inline constexpr std::string_view kTagRefused = "BADP";       // its picture did not hold together

inline constexpr size_t kTagSize = 4;
inline constexpr size_t kPictureHeadSize = kTagSize + 8;
