// A DWG library for the tests. It opens any path; a path naming "zero" gives no handle, "error"
// a failed GetLastErrorCAD, "flat" a box of height 0. The box is 200 x 100; the paint fills the
// target rectangle (clipped to the raster) with 0xFF00AA00 and its first row with 0xFF0000FF.
// TestCadLog returns the calls made so far, one per line, for the tests to read.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "include/zumira6/cadlibrary.h"

namespace {

std::string g_log;
int g_lastError = 0;
intptr_t g_nextHandle = 1;

void Log(const char* format, double a = 0, double b = 0)
{
    char line[128];
    std::snprintf(line, sizeof line, format, a, b);
    g_log += line;
    g_log += '\n';
}

struct tagDRAWING {
    bool flat = false;
};

tagDRAWING g_drawings[64];

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* TestCadLog()
{
    return g_log.c_str();
}

__attribute__((visibility("default"))) void TestCadClearLog()
{
    g_log.clear();
}

__attribute__((visibility("default"))) HCADDRAWING CreateCAD(void* owner, const char* path)
{
    Log(owner ? "CreateCAD owner" : "CreateCAD");
    const std::string name(path);
    g_lastError = name.find("error") != std::string::npos ? 7 : 0;
    if (name.find("zero") != std::string::npos)
        return 0;
    const intptr_t handle = g_nextHandle++ % 63 + 1;
    g_drawings[handle].flat = name.find("flat") != std::string::npos;
    return handle;
}

__attribute__((visibility("default"))) int CloseCAD(HCADDRAWING drawing)
{
    Log("CloseCAD %g", static_cast<double>(drawing != 0));
    return 0;
}

__attribute__((visibility("default"))) int GetLastErrorCAD(char* buffer, int size)
{
    Log("GetLastErrorCAD %g", size);
    if (g_lastError != 0 && size > 0)
        std::snprintf(buffer, static_cast<size_t>(size), "error %d", g_lastError);
    return g_lastError;
}

__attribute__((visibility("default"))) int SetCADBorderType(HCADDRAWING, int32_t type)
{
    Log("SetCADBorderType %g", type);
    return 0;
}

__attribute__((visibility("default"))) int SetCADBorderSize(HCADDRAWING, double size)
{
    Log("SetCADBorderSize %g", size);
    return 0;
}

__attribute__((visibility("default"))) int CurrentLayoutCAD(HCADDRAWING, int32_t layout, int32_t redraw)
{
    Log("CurrentLayoutCAD %g %g", layout, redraw);
    return 0;
}

__attribute__((visibility("default"))) int GetBoxCAD(HCADDRAWING drawing, float* width, float* height)
{
    Log("GetBoxCAD");
    *width = 200;
    *height = g_drawings[drawing % 64].flat ? 0 : 100;
    return 0;
}

#ifndef ZUM_TEST_NO_DRAW
__attribute__((visibility("default"))) int DrawCADEx(HCADDRAWING, const tagCADDRAW* draw)
{
    Log("DrawCADEx %g", draw->size);
    const tagCADRASTER& r = draw->raster;
    const int left = std::max(0, draw->left);
    const int top = std::max(0, draw->top);
    const int right = std::min(r.width, draw->right);
    const int bottom = std::min(r.height, draw->bottom);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(r.pixels) + static_cast<std::ptrdiff_t>(y) * r.stride);
        for (int x = left; x < right; ++x)
            row[x] = y == top ? 0xFF0000FFu : 0xFF00AA00u;
    }
    return 0;
}
#endif

}  // extern "C"
