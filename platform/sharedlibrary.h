// A shared object loaded with dlopen and released when the object goes: the loader behind the
// picture plug-in helper and the DWG library binding.
#pragma once

#include <string>

class CSharedLibrary {
public:
    CSharedLibrary() = default;
    ~CSharedLibrary();
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;
    CSharedLibrary(CSharedLibrary&& other) noexcept;
    CSharedLibrary& operator=(CSharedLibrary&& other) noexcept;

    // Loads the file at path (a path with a "/", never searched for), with its symbols kept to
    // itself. False, with the loader's reason in GetError, when it is not a loadable shared
    // object. Releases a library held before.
    bool Load(const std::string& path);
    void Release();
    const std::string& GetError() const { return m_strError; }
    const std::string& GetPath() const { return m_strPath; }

    // The address of an exported symbol; null when missing.
    void* FindSymbol(const char* name) const;
    template <typename F>
    F Find(const char* name) const
    {
        return reinterpret_cast<F>(FindSymbol(name));
    }

private:
    void* m_pHandle = nullptr;
    std::string m_strPath;
    std::string m_strError;
};
