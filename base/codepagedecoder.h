// Text in a Windows code page known by its number (1252, 1250, 936 ...), decoded to UTF-8
// through iconv, for files that declare the code page their texts were written in.
#pragma once

#include <string>
#include <string_view>

class CCodePageDecoder {
public:
    // Opens iconv's "CP<number>"; IsOpen is false when iconv does not know it.
    explicit CCodePageDecoder(int codePage);
    ~CCodePageDecoder();
    CCodePageDecoder(const CCodePageDecoder&) = delete;
    CCodePageDecoder& operator=(const CCodePageDecoder&) = delete;

    bool IsOpen() const { return m_pIconv != nullptr; }
    // The UTF-8 form of bytes; false, out unchanged, when a byte or a sequence is not valid in
    // the code page (the declaration does not fit the text). Not for use by two threads at once.
    bool ToUtf8(std::string_view bytes, std::string& out) const;

private:
    void* m_pIconv = nullptr;  // iconv_t
};
