// Buffered reading of a file or memory buffer with a sticky failure flag.
#include "filea.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// O_NONBLOCK keeps the open from waiting on a FIFO without a writer; it is cleared again once the
// file is known to be regular. The caller owns the returned descriptor.
int OpenRegularFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Stays -1 for anything but a regular file, so the next test covers both failures.
    const int flags = regular ? fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CFileA::~CFileA()
{
    Close();
}

// Closes the previous source first, so a failed open leaves the object closed.
bool CFileA::Open(const std::string& path)
{
    Close();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    struct stat st {};
    // On success the stream owns fd and fclose releases it; until then fd must be closed by hand.
    std::FILE* file = fstat(fd, &st) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        close(fd);
        return false;
    }
    // Our own buffer is the only one: stdio's would copy every byte twice.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // Close keeps this allocation, so reopening reuses it.
    if (!m_pBuffer)
        m_pBuffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    m_pFile = file;
    m_nLength = static_cast<uint64_t>(st.st_size);
    m_pBuf = m_pBuffer.get();
    return true;
}

// Reads straight from the caller's memory without copying, so data must outlive its use here.
void CFileA::OpenMemory(const void* data, size_t size)
{
    Close();
    m_bMemory = true;
    m_pBuf = static_cast<const char*>(data);
    m_nBufLen = size;
    m_nLength = size;
}

// Also clears the failure flag, so check that before closing.
void CFileA::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    m_bMemory = false;
    m_bFailed = false;
    m_pBuf = nullptr;
    m_nBufLen = m_nBufPos = 0;
    m_nBufStart = m_nLength = 0;
}

// Replaces the window with the next one, discarding unread bytes, so the current one must be used
// up first. For a file, m_nBufStart + m_nBufLen is where stdio reads next, and each refill or seek
// must keep it so.
bool CFileA::Fill()
{
    if (!m_pFile)
        return false;  // a memory buffer is one window
    m_nBufStart += m_nBufLen;
    m_nBufPos = m_nBufLen = 0;
    if (m_nBufStart >= m_nLength)
        return false;
    m_nBufLen = std::fread(m_pBuffer.get(), 1, kBufferSize, m_pFile);
    return m_nBufLen > 0;
}

// Gives n contiguous bytes inside the buffer, valid until the buffer is refilled. With 10 bytes
// unread and n = 16, those 10 move to the front, the file fills in behind them and the position
// becomes 16. A request larger than the buffer returns null but still moves past the bytes.
const unsigned char* CFileA::TakeSlow(size_t n)
{
    if (n > GetRemaining() || n > kBufferSize || !m_pFile) {
        Skip(n);
        return nullptr;
    }
    // Move the unread tail to the front and fill up behind it; the file itself is read on
    // from where the buffer ended.
    const size_t tail = m_nBufLen - m_nBufPos;
    char* buf = m_pBuffer.get();
    // Source and destination can overlap, hence memmove.
    std::memmove(buf, m_pBuf + m_nBufPos, tail);
    m_nBufStart += m_nBufPos;
    m_nBufPos = 0;
    m_nBufLen = tail + std::fread(buf + tail, 1, kBufferSize - tail, m_pFile);
    // Reached when the file delivers less than the length recorded at opening.
    if (m_nBufLen < n) {
        m_nBufPos = m_nBufLen;
        m_bFailed = true;
        return nullptr;
    }
    m_nBufPos = n;
    return reinterpret_cast<const unsigned char*>(buf);
}

size_t CFileA::Read(void* dst, size_t n)
{
    char* out = static_cast<char*>(dst);
    size_t done = 0;
    while (done < n) {
        size_t avail = m_nBufLen - m_nBufPos;
        if (avail == 0) {
            // Large reads bypass the buffer once it is drained.
            if (m_pFile && n - done >= kBufferSize) {
                // Leaves an empty window at the new file offset, so later reads and seeks still
                // agree with stdio.
                m_nBufStart += m_nBufLen;
                m_nBufPos = m_nBufLen = 0;
                const size_t got = std::fread(out + done, 1, n - done, m_pFile);
                m_nBufStart += got;
                done += got;
                break;
            }
            if (!Fill())
                break;
            avail = m_nBufLen;
        }
        const size_t take = avail < n - done ? avail : n - done;
        std::memcpy(out + done, m_pBuf + m_nBufPos, take);
        m_nBufPos += take;
        done += take;
    }
    // A short read keeps what arrived and sets the flag.
    if (done < n)
        m_bFailed = true;
    return done;
}

bool CFileA::Seek(uint64_t pos)
{
    if (!IsOpen())
        return false;
    const bool beyond = pos > m_nLength;
    // A target past the end moves to the end, sets the flag and returns false.
    if (beyond) {
        m_bFailed = true;
        pos = m_nLength;
    }
    if (m_bMemory) {
        m_nBufPos = static_cast<size_t>(pos);
    } else if (pos >= m_nBufStart && pos <= m_nBufStart + m_nBufLen) {
        // Stays within the buffered bytes without touching the file. The window's end counts too:
        // start 4096, length 100 and target 4196 give position 100, and the next read refills.
        m_nBufPos = static_cast<size_t>(pos - m_nBufStart);
    } else {
        if (fseeko(m_pFile, static_cast<off_t>(pos), SEEK_SET) != 0) {
            m_bFailed = true;
            return false;
        }
        m_nBufStart = pos;
        m_nBufPos = m_nBufLen = 0;
    }
    return !beyond;
}

bool CFileA::Skip(uint64_t n)
{
    const uint64_t pos = GetPosition();
    // Comparing with the remainder avoids the wraparound that pos + n could have.
    if (n > m_nLength - pos) {
        Seek(m_nLength);
        m_bFailed = true;
        return false;
    }
    return Seek(pos + n);
}

// Returns the bytes consumed, line ending included, so 0 means the end of the data and an empty
// line still gives at least 1. "AB\r\n" returns 4 with 2 stored. Characters beyond capacity are
// consumed but dropped.
size_t CFileA::ReadLineInto(char* buf, size_t capacity, size_t* stored)
{
    size_t consumed = 0;
    size_t kept = 0;
    for (;;) {
        const int c = NextByte();
        if (c < 0)
            break;
        ++consumed;
        if (c == '\r') {
            // CR LF counts as one ending; a lone CR ends the line too.
            if (PeekByte() == '\n') {
                NextByte();
                ++consumed;
            }
            break;
        }
        if (c == '\n')
            break;
        if (kept < capacity)
            buf[kept++] = static_cast<char>(c);
    }
    *stored = kept;
    return consumed;
}

size_t CFileA::ReadLine(char* buf, size_t n)
{
    if (n == 0)
        return 0;
    size_t kept = 0;
    const size_t consumed = ReadLineInto(buf, n - 1, &kept);
    buf[kept] = '\0';
    return consumed;
}

size_t CFileA::ReadDxfLine(char* buf, size_t n)
{
    if (n < 2) {
        if (n == 1)
            buf[0] = '\0';
        return 0;
    }
    size_t kept = 0;
    // Two bytes are held back for the line feed and the terminator. The line feed is added even if
    // the last line had none.
    const size_t consumed = ReadLineInto(buf, n - 2, &kept);
    buf[kept] = '\n';
    buf[kept + 1] = '\0';
    return consumed;
}

// The value is unsigned, 0 to 65535, so -1 can only mean a failed read. Bytes 01 02 give 258
// big-endian and 513 little-endian.
int32_t CFileA::ReadInt16(bool bigEndian)
{
    unsigned char b[2];
    if (Read(b, 2) != 2)
        return -1;
    return bigEndian ? (b[0] << 8 | b[1]) : (b[1] << 8 | b[0]);
}

// The 64-bit result holds every unsigned 32-bit value beside -1: four FF bytes give 4294967295.
int64_t CFileA::ReadInt32(bool bigEndian)
{
    unsigned char b[4];
    if (Read(b, 4) != 4)
        return -1;
    if (bigEndian)
        return static_cast<int64_t>(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
    return static_cast<int64_t>(uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
}
