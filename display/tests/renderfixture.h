// Helpers of the renderer tests: a renderer mapped onto a recording sink, and the recorded
// calls read back as pixel segments.
#pragma once

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "display/drawrenderer.h"
#include "display/recordingsink.h"

struct tagPIXSEG {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const tagPIXSEG&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const tagPIXSEG& s)
{
    return out << "(" << s.x0 << "," << s.y0 << ")-(" << s.x1 << "," << s.y1 << ")";
}

// Every "line" call as a segment from the current position ("move" sets it); other calls are
// passed over.
inline std::vector<tagPIXSEG> Segments(const std::vector<std::string>& calls)
{
    std::vector<tagPIXSEG> segments;
    int32_t x = 0;
    int32_t y = 0;
    for (const std::string& call : calls) {
        std::istringstream in(call);
        std::string verb;
        int32_t nx = 0;
        int32_t ny = 0;
        in >> verb >> nx >> ny;
        if (verb == "line")
            segments.push_back({x, y, nx, ny});
        if (verb == "move" || verb == "line") {
            x = nx;
            y = ny;
        }
    }
    return segments;
}

inline size_t CountCalls(const std::vector<std::string>& calls, const std::string& verb)
{
    size_t n = 0;
    for (const std::string& call : calls)
        n += call.compare(0, verb.size() + 1, verb + " ") == 0;
    return n;
}

// Maps source into the target (0, 0)-(size, size) after Fit's shrink, pushes the sink and
// resets it, and forgets the calls made so far.
inline void MapOnto(CDrawRenderer& renderer, CRecordingSink& sink, const tagDRECT& source, int32_t size,
                    double factor = 1)
{
    renderer.Init(factor);
    renderer.SetSource(source);
    renderer.SetTarget(-2, -2, size + 6, size + 6);
    renderer.Fit();
    renderer.PushDC(&sink);
    renderer.ResetDC();
    sink.Clear();
}

// Scale 1 with the drawing origin at device (100, 100): a point (x, y) with x, y >= 0 maps to
// (100 + x, 100 - y). The clip rectangle is (-101, -101)-(101, 101).
inline void MapUnit(CDrawRenderer& renderer, CRecordingSink& sink, double factor = 1)
{
    MapOnto(renderer, sink, {-100, -100, 100, 100}, 200, factor);
}

inline tagPIXPOINT Device(const CDrawRenderer& renderer, tagBPOINT p)
{
    return {renderer.ToDeviceX(p.x), renderer.ToDeviceY(p.y)};
}

inline std::string PointText(tagPIXPOINT p)
{
    std::string s = std::to_string(p.x);
    s += ' ';
    s += std::to_string(p.y);
    return s;
}
