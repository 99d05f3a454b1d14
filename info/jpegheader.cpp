// libjpeg reads the header through a source over CFileA; its error exit jumps back here
// instead of ending the process, and its messages are dropped.
#include "jpegheader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace {

constexpr size_t kChunkBytes = 4096;

struct tagJPEGERROR {
    jpeg_error_mgr mgr;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

struct tagJPEGSOURCE {
    jpeg_source_mgr mgr;  // first, as above
    CFileA* pFile;
    JOCTET buffer[kChunkBytes];
};

tagJPEGSOURCE& SourceOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<tagJPEGSOURCE*>(cinfo->src);
}

[[noreturn]] void ExitOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<tagJPEGERROR*>(cinfo->err)->jump, 1);
}

void DropMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

// The end of the file before the first scan is an error: a header that ends early is no size.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    tagJPEGSOURCE& src = SourceOf(cinfo);
    const size_t got = src.pFile->Read(src.buffer, kChunkBytes);
    if (got == 0)
        ERREXIT(cinfo, JERR_INPUT_EOF);
    src.mgr.next_input_byte = src.buffer;
    src.mgr.bytes_in_buffer = got;
    return TRUE;
}

// Segments the header does not need (EXIF, thumbnails) are skipped in the file, not read.
void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    tagJPEGSOURCE& src = SourceOf(cinfo);
    size_t n = static_cast<size_t>(count);
    if (n <= src.mgr.bytes_in_buffer) {
        src.mgr.next_input_byte += n;
        src.mgr.bytes_in_buffer -= n;
        return;
    }
    n -= src.mgr.bytes_in_buffer;
    src.mgr.bytes_in_buffer = 0;
    if (!src.pFile->Skip(n))
        ERREXIT(cinfo, JERR_INPUT_EOF);
}

}  // namespace

bool ReadJpegHeaderSize(CFileA& file, tagJPEGSIZE& size)
{
    jpeg_decompress_struct cinfo{};
    tagJPEGERROR error{};
    tagJPEGSOURCE source{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = ExitOnError;
    error.mgr.output_message = DropMessage;
    // Nothing with a destructor lives between here and the calls that may jump back.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    source.pFile = &file;
    source.mgr.init_source = InitSource;
    source.mgr.fill_input_buffer = FillInputBuffer;
    source.mgr.skip_input_data = SkipInputData;
    source.mgr.resync_to_restart = jpeg_resync_to_restart;
    source.mgr.term_source = TermSource;
    cinfo.src = &source.mgr;
    const bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
    if (ok) {
        size.width = cinfo.image_width;
        size.height = cinfo.image_height;
    }
    jpeg_destroy_decompress(&cinfo);
    return ok;
}
