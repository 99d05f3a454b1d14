// Windows code pages through glibc iconv: one conversion descriptor for the life of the decoder,
// so that a file's many short texts do not each open one.
#include "codepagedecoder.h"

#include <iconv.h>

#include <string>

CCodePageDecoder::CCodePageDecoder(int codePage)
{
    if (codePage <= 0)
        return;
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1))
        m_pIconv = cd;
}

CCodePageDecoder::~CCodePageDecoder()
{
    if (m_pIconv)
        iconv_close(static_cast<iconv_t>(m_pIconv));
}

bool CCodePageDecoder::ToUtf8(std::string_view bytes, std::string& out) const
{
    if (!m_pIconv)
        return false;
    iconv_t cd = static_cast<iconv_t>(m_pIconv);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte of these code pages becomes at most four bytes of UTF-8.
    std::string result(bytes.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPos = result.data();
    size_t outLeft = result.size();
    if (iconv(cd, &in, &inLeft, &outPos, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    if (iconv(cd, nullptr, nullptr, &outPos, &outLeft) == static_cast<size_t>(-1))
        return false;
    result.resize(result.size() - outLeft);
    out = std::move(result);
    return true;
}
