// dlopen, dlsym and dlclose behind one small class.
#include "platform/sharedlibrary.h"

#include <dlfcn.h>

#include <utility>

CSharedLibrary::~CSharedLibrary()
{
    Release();
}

CSharedLibrary::CSharedLibrary(CSharedLibrary&& other) noexcept
    : m_pHandle(std::exchange(other.m_pHandle, nullptr)),
      m_strPath(std::move(other.m_strPath)),
      m_strError(std::move(other.m_strError))
{
}

CSharedLibrary& CSharedLibrary::operator=(CSharedLibrary&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pHandle = std::exchange(other.m_pHandle, nullptr);
        m_strPath = std::move(other.m_strPath);
        m_strError = std::move(other.m_strError);
    }
    return *this;
}

bool CSharedLibrary::Load(const std::string& path)
{
    Release();
    m_strError.clear();
    // A bare name would be searched for along the library path; only the file named is wanted.
    if (path.find('/') == std::string::npos) {
        m_strError = "not a path: " + path;
        return false;
    }
    // RTLD_LOCAL: two plug-ins exporting the same entry points must not see each other's.
    m_pHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_pHandle) {
        const char* error = dlerror();
        m_strError = error ? error : "dlopen failed";
        return false;
    }
    m_strPath = path;
    return true;
}

void CSharedLibrary::Release()
{
    if (m_pHandle)
        dlclose(m_pHandle);
    m_pHandle = nullptr;
    m_strPath.clear();
}

void* CSharedLibrary::FindSymbol(const char* name) const
{
    return m_pHandle ? dlsym(m_pHandle, name) : nullptr;
}
