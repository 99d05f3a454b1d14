// The external DWG library (viewer 1): loaded once from the path the settings name, available
// only with all eight entry points; its drawings are opened by documents and painted into their
// cells through a raster buffer. Calls into the library are made one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "readers/raster/picture.h"

struct tagCADENTRIES;
class CCadDrawing;

// Why a library is not available.
enum class ECadLibrary {
    Loaded,
    NotConfigured,  // no path in the settings
    NotLoadable,    // missing, not a shared object, or not for this machine
    MissingEntry,   // a shared object without one of the eight entry points
};

class CCadLibrary {
public:
    CCadLibrary();
    ~CCadLibrary();
    CCadLibrary(const CCadLibrary&) = delete;
    CCadLibrary& operator=(const CCadLibrary&) = delete;

    // Loads the library at path (an absolute path; empty: none configured). Once per run.
    ECadLibrary Load(const std::string& path);
    bool IsAvailable() const;

    // Opens a DWG file: CreateCAD, the border and layout set-up, GetLastErrorCAD, and the box
    // when that reported no error. Null when the library is not available; a drawing whose open
    // failed is still returned, with no handle or an empty box, and paints nothing.
    std::shared_ptr<CCadDrawing> OpenDrawing(const std::string& path) const;

private:
    friend class CCadDrawing;
    struct tagSTATE;
    std::shared_ptr<tagSTATE> m_pState;  // shared with the open drawings, which outlive no library
};

// One open drawing; closed (CloseCAD) when the last owner lets it go.
class CCadDrawing {
public:
    ~CCadDrawing();
    CCadDrawing(const CCadDrawing&) = delete;
    CCadDrawing& operator=(const CCadDrawing&) = delete;

    bool HasHandle() const { return m_nHandle != 0; }
    float GetBoxWidth() const { return m_fWidth; }
    float GetBoxHeight() const { return m_fHeight; }
    // Nothing to paint: no handle, or a box of height 0 or less.
    bool IsEmpty() const { return m_nHandle == 0 || !(m_fHeight > 0); }

    // Paints into raster (an Argb32 picture the caller filled) within the target rectangle, in
    // the raster's pixels. False when there is nothing to paint.
    bool Paint(tagPICTURE& raster, int32_t left, int32_t top, int32_t right, int32_t bottom) const;

private:
    friend class CCadLibrary;
    explicit CCadDrawing(std::shared_ptr<CCadLibrary::tagSTATE> state) : m_pState(std::move(state)) {}

    std::shared_ptr<CCadLibrary::tagSTATE> m_pState;
    intptr_t m_nHandle = 0;
    float m_fWidth = 0;
    float m_fHeight = 0;
};
