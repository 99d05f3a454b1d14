// The eight entry points of the DWG library, called in the order and with the values the
// drawing's open and paint need; the device context of the original call is a raster buffer.
#include "plugins/cadlibrary.h"

#include "include/zumira6/cadlibrary.h"
#include "platform/sharedlibrary.h"

namespace {

// Opens drawings through a library loaded at run time and paints them into a 32-bit raster. Load
// must succeed first; it fills a state object with the library and its entry points. OpenDrawing
// hands that state to each drawing, which uses it again to paint and, in its destructor, to close
// its handle. The calls that create, paint and close run under the mutex in the state.
constexpr int kErrorTextSize = 256;
constexpr int32_t kBorderType = 1;
constexpr double kBorderSize = 0.025;
constexpr int32_t kModelLayout = 0;
constexpr int32_t kRedraw = 1;

}  // namespace

struct CCadLibrary::tagSTATE {
    CSharedLibrary library;
    std::mutex mutex;  // the library is called from one thread at a time
    // decltype takes the signature from the library's header, so these pointers follow a changed
    // declaration there, while the names in FindEntries are plain strings and must be kept in step
    // by hand.
    decltype(&::CreateCAD) createCad = nullptr;
    decltype(&::CloseCAD) closeCad = nullptr;
    decltype(&::GetLastErrorCAD) getLastError = nullptr;
    decltype(&::SetCADBorderType) setBorderType = nullptr;
    decltype(&::SetCADBorderSize) setBorderSize = nullptr;
    decltype(&::CurrentLayoutCAD) currentLayout = nullptr;
    decltype(&::GetBoxCAD) getBox = nullptr;
    decltype(&::DrawCADEx) drawCad = nullptr;

    bool FindEntries()
    {
        createCad = library.Find<decltype(createCad)>("CreateCAD");
        closeCad = library.Find<decltype(closeCad)>("CloseCAD");
        getLastError = library.Find<decltype(getLastError)>("GetLastErrorCAD");
        setBorderType = library.Find<decltype(setBorderType)>("SetCADBorderType");
        setBorderSize = library.Find<decltype(setBorderSize)>("SetCADBorderSize");
        currentLayout = library.Find<decltype(currentLayout)>("CurrentLayoutCAD");
        getBox = library.Find<decltype(getBox)>("GetBoxCAD");
        drawCad = library.Find<decltype(drawCad)>("DrawCADEx");
        return createCad && closeCad && getLastError && setBorderType && setBorderSize && currentLayout && getBox
               && drawCad;
    }
};

CCadLibrary::CCadLibrary() = default;
CCadLibrary::~CCadLibrary() = default;

ECadLibrary CCadLibrary::Load(const std::string& path)
{
    // The old state is dropped first, so after a failed Load no library is available, not even the
    // previous one.
    m_pState.reset();
    if (path.empty())
        return ECadLibrary::NotConfigured;
    auto state = std::make_shared<tagSTATE>();
    // Only an absolute path is tried; front() is valid because an empty path has already returned.
    if (path.front() != '/' || !state->library.Load(path))
        return ECadLibrary::NotLoadable;
    // A library without every entry point would fail half-way through a cell: it is not used.
    if (!state->FindEntries())
        return ECadLibrary::MissingEntry;
    // Set only after both checks, so a state that is present has all its entry points.
    m_pState = std::move(state);
    return ECadLibrary::Loaded;
}

bool CCadLibrary::IsAvailable() const
{
    return m_pState != nullptr;
}

std::shared_ptr<CCadDrawing> CCadLibrary::OpenDrawing(const std::string& path) const
{
    if (!m_pState)
        return nullptr;
    // Declared before the lock, so that if an exception leaves the function the mutex is released
    // first; the drawing's destructor takes the same mutex and would otherwise block.
    std::shared_ptr<CCadDrawing> drawing(new CCadDrawing(m_pState));
    tagSTATE& s = *m_pState;
    const std::lock_guard lock(s.mutex);
    drawing->m_nHandle = s.createCad(nullptr, path.c_str());
    if (drawing->m_nHandle != 0) {
        s.setBorderType(drawing->m_nHandle, kBorderType);
        s.setBorderSize(drawing->m_nHandle, kBorderSize);
        s.currentLayout(drawing->m_nHandle, kModelLayout, kRedraw);
    }
    char error[kErrorTextSize] = {};
    // Still under the lock, so no other drawing's call can change the error in between. The size
    // is read only without an error, and a drawing is returned in either case, with handle 0 if it
    // could not be created.
    if (s.getLastError(error, kErrorTextSize) == 0 && drawing->m_nHandle != 0) {
        float width = 0;
        float height = 0;
        s.getBox(drawing->m_nHandle, &width, &height);
        drawing->m_fWidth = width;
        drawing->m_fHeight = height;
    }
    return drawing;
}

CCadDrawing::~CCadDrawing()
{
    // Handle 0 means that nothing was opened, so there is nothing to close.
    if (m_nHandle == 0)
        return;
    const std::lock_guard lock(m_pState->mutex);
    m_pState->closeCad(m_nHandle);
}

bool CCadDrawing::Paint(tagPICTURE& raster, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    // The pixels are handed over as uint32_t, so other formats are refused before the buffer is
    // reinterpreted.
    if (IsEmpty() || raster.IsEmpty() || raster.format != EPixelFormat::Argb32)
        return false;
    tagCADDRAW draw{};
    draw.size = sizeof draw;
    draw.raster.pixels = reinterpret_cast<uint32_t*>(raster.bits.data());
    draw.raster.width = raster.width;
    draw.raster.height = raster.height;
    draw.raster.stride = raster.stride;
    draw.left = left;
    draw.top = top;
    draw.right = right;
    draw.bottom = bottom;
    const std::lock_guard lock(m_pState->mutex);
    m_pState->drawCad(m_nHandle, &draw);
    return true;
}
