// Read-only buffered reader over a file or a memory buffer, shared by every reader and probe.
// Files are read in 64 KiB blocks: with 4 KiB ones the system calls alone cost a third of
// the time a drawing takes to load.
// Failure is sticky: after a short read or a seek past the end, reads give 0 bytes and integer
// reads give all bits set (-1), so a reader checks IsFailed() once per section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// Opens path for reading without waiting: a named pipe would block the opener until a writer
// comes, so the file is opened non-blocking, checked with fstat and only then made blocking.
// The descriptor (close-on-exec), or -1 when the path cannot be opened or is not a regular file
// (a pipe, socket, device or folder; errno is then EINVAL).
int OpenRegularFile(const std::string& path);
// Whether path names a regular file (symbolic links followed), judged without opening it.
bool IsRegularFile(const std::string& path);

class CFileA {
public:
    static constexpr size_t kBufferSize = 65536;

    CFileA() = default;
    ~CFileA();
    CFileA(const CFileA&) = delete;
    CFileA& operator=(const CFileA&) = delete;

    // Opens a file for reading; false when it cannot be opened (or is not a regular file).
    bool Open(const std::string& path);
    // Reads from caller memory, which must outlive the reader; nothing is copied.
    void OpenMemory(const void* data, size_t size);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr || m_bMemory; }

    uint64_t GetLength() const { return m_nLength; }
    uint64_t GetPosition() const { return m_nBufStart + m_nBufPos; }
    uint64_t GetRemaining() const { return m_nLength - GetPosition(); }
    bool IsFailed() const { return m_bFailed; }

    // Reads up to n bytes; fewer only at the end of the file (which sets the failure flag).
    size_t Read(void* dst, size_t n);
    // Skips n bytes; false (and failed, positioned at the end) when fewer remain.
    bool Skip(uint64_t n);
    // Moves to an absolute position; false (and failed) beyond the end.
    bool Seek(uint64_t pos);

    // Reads one line into buf (at most n - 1 bytes and a zero byte). CR, LF or a CR LF pair
    // end the line and are consumed; the rest of an overlong line is consumed and dropped.
    // Returns the bytes consumed, 0 only at the end of the file.
    size_t ReadLine(char* buf, size_t n);
    // The DXF form: like ReadLine, but the stored line ends with a line feed before the zero
    // byte (at most n - 2 text bytes).
    size_t ReadDxfLine(char* buf, size_t n);

    // 16- and 32-bit integers in either byte order: the unsigned value, or -1 when the file
    // ends first.
    int32_t ReadInt16(bool bigEndian);
    int64_t ReadInt32(bool bigEndian);

    // The next n bytes (at most kBufferSize) in one piece, consumed; null, and failed at the end,
    // when fewer remain. Valid until the next call on the reader.
    const unsigned char* Take(size_t n)
    {
        if (m_nBufLen - m_nBufPos >= n) [[likely]] {
            const char* p = m_pBuf + m_nBufPos;
            m_nBufPos += n;
            return reinterpret_cast<const unsigned char*>(p);
        }
        return TakeSlow(n);
    }

    // Little-endian fast paths for binary formats; all bits set (0.0 for a double) once failed.
    uint8_t ReadU8() { return ReadLE<uint8_t>(); }
    uint16_t ReadU16() { return ReadLE<uint16_t>(); }
    uint32_t ReadU32() { return ReadLE<uint32_t>(); }
    uint64_t ReadU64() { return ReadLE<uint64_t>(); }
    double ReadDouble()
    {
        const uint64_t bits = ReadLE<uint64_t>();
        if (m_bFailed)
            return 0.0;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    bool m_bLoadFailed = false;  // set by a reader when the file cannot be shown

private:
    template <typename T>
    T ReadLE()
    {
        T v;
        if (m_nBufLen - m_nBufPos >= sizeof(T)) [[likely]] {
            std::memcpy(&v, m_pBuf + m_nBufPos, sizeof(T));
            m_nBufPos += sizeof(T);
        } else if (Read(&v, sizeof(T)) != sizeof(T)) {
            return static_cast<T>(~T(0));
        }
        return v;  // the supported targets are little-endian
    }
    const unsigned char* TakeSlow(size_t n);
    bool Fill();  // refills the buffer at the current position; false at the end
    int NextByte()
    {
        if (m_nBufPos == m_nBufLen && !Fill())
            return -1;
        return static_cast<unsigned char>(m_pBuf[m_nBufPos++]);
    }
    int PeekByte()
    {
        if (m_nBufPos == m_nBufLen && !Fill())
            return -1;
        return static_cast<unsigned char>(m_pBuf[m_nBufPos]);
    }
    size_t ReadLineInto(char* buf, size_t capacity, size_t* stored);

    std::FILE* m_pFile = nullptr;
    bool m_bMemory = false;
    bool m_bFailed = false;
    const char* m_pBuf = nullptr;  // the window of the file at m_nBufStart
    size_t m_nBufLen = 0;
    size_t m_nBufPos = 0;
    uint64_t m_nBufStart = 0;
    uint64_t m_nLength = 0;
    std::unique_ptr<char[]> m_pBuffer;  // allocated on the first file opened
};
