// TIFF pictures through TIFFRGBAImage, read band by band into a box-filter reduction. libtiff
// hands out premultiplied RGBA packed as 0xAABBGGRR; our pictures are 0xAARRGGBB.
#include "tiffpicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "readers/raster/tiffopen.h"

namespace {

// What libtiff may allocate at once (a strip or tile of raw samples), as for the scans.
constexpr tmsize_t kMaxTiffAlloc = tmsize_t{64} << 20;
// The RGBA rows read at once. A band as tall as a strip decodes each strip once; a band cut
// inside a strip makes libtiff decode that strip again from its start.
constexpr size_t kMaxBandBytes = size_t{32} << 20;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

struct FRgbaEnd {
    void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// Sums the source pixels of one output row at a time; a row is written out once the source
// rows move past it.
class CBoxReducer {
public:
    CBoxReducer(int32_t sourceWidth, int32_t sourceHeight, tagPICTURE& out)
        : m_out(out), m_nSourceHeight(sourceHeight), m_vecColumn(static_cast<size_t>(sourceWidth)),
          m_vecSums(static_cast<size_t>(out.width) * 4), m_vecCounts(static_cast<size_t>(out.width))
    {
        for (int32_t x = 0; x < sourceWidth; ++x)
            m_vecColumn[static_cast<size_t>(x)] = static_cast<int32_t>(int64_t{x} * out.width / sourceWidth);
    }

    void AddRow(const uint32_t* rgba)
    {
        const int32_t outRow = static_cast<int32_t>(int64_t{m_nSourceRow} * m_out.height / m_nSourceHeight);
        if (outRow != m_nOutRow)
            Flush();
        m_nOutRow = outRow;
        for (size_t x = 0; x < m_vecColumn.size(); ++x) {
            const uint32_t p = rgba[x];
            const size_t column = static_cast<size_t>(m_vecColumn[x]);
            uint64_t* sum = &m_vecSums[column * 4];
            sum[0] += p & 0xFF;
            sum[1] += p >> 8 & 0xFF;
            sum[2] += p >> 16 & 0xFF;
            sum[3] += p >> 24;
            ++m_vecCounts[column];
        }
        ++m_nSourceRow;
    }

    void Flush()
    {
        if (m_nOutRow < 0 || m_nOutRow >= m_out.height)
            return;
        auto* row = reinterpret_cast<uint32_t*>(m_out.bits.data() + static_cast<size_t>(m_nOutRow) * m_out.stride);
        for (size_t x = 0; x < m_vecCounts.size(); ++x) {
            const uint64_t n = m_vecCounts[x];
            if (n == 0)
                continue;
            const uint64_t* sum = &m_vecSums[x * 4];
            const auto mean = [n](uint64_t s) { return static_cast<uint32_t>((s + n / 2) / n); };
            row[x] = mean(sum[3]) << 24 | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
        }
        std::fill(m_vecSums.begin(), m_vecSums.end(), 0);
        std::fill(m_vecCounts.begin(), m_vecCounts.end(), 0);
        m_nOutRow = -1;
    }

private:
    tagPICTURE& m_out;
    int32_t m_nSourceHeight;
    int32_t m_nSourceRow = 0;
    int32_t m_nOutRow = -1;
    std::vector<int32_t> m_vecColumn;  // output column of each source column
    std::vector<uint64_t> m_vecSums;   // R, G, B, A per output column
    std::vector<uint64_t> m_vecCounts;
};

bool ReadSize(TIFF* tif, tagTIFFSIZE& size)
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) != 1)
        return false;
    constexpr uint32_t kMax = std::numeric_limits<int32_t>::max();
    if (width > kMax || height > kMax)
        return false;
    size = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
    return true;
}

// Rows per band: a strip or a row of tiles, within kMaxBandBytes.
uint32_t BandRows(TIFF* tif, uint32_t width, uint32_t height)
{
    uint32_t rows = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &rows);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows);
    const uint32_t limit = static_cast<uint32_t>(std::max<size_t>(1, kMaxBandBytes / (size_t{width} * 4)));
    if (rows == 0 || rows > limit)
        rows = limit;
    return std::min(rows, height);
}

// False when not even the first band can be read.
bool ReadBands(TIFF* tif, const tagTIFFSIZE& size, tagPICTURE& out)
{
    char message[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&image, tif, 0, message))
        return false;
    const std::unique_ptr<TIFFRGBAImage, FRgbaEnd> end(&image);
    image.req_orientation = ORIENTATION_TOPLEFT;
    const uint32_t width = static_cast<uint32_t>(size.width);
    const uint32_t height = static_cast<uint32_t>(size.height);
    const uint32_t band = BandRows(tif, width, height);
    std::vector<uint32_t> raster(size_t{width} * band);
    CBoxReducer reducer(size.width, size.height, out);
    for (uint32_t row = 0; row < height; row += band) {
        const uint32_t rows = std::min(band, height - row);
        image.row_offset = static_cast<int>(row);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, raster.data(), width, rows)) {
            if (row == 0)
                return false;
            break;
        }
        for (uint32_t r = 0; r < rows; ++r)
            reducer.AddRow(raster.data() + size_t{r} * width);
    }
    reducer.Flush();
    return true;
}

}  // namespace

tagTIFFSIZE FitTiffThumbnail(int32_t width, int32_t height, int size)
{
    if (width <= 0 || height <= 0 || size < 1)
        return {};
    double scale = std::min({1.0, static_cast<double>(size) / width, static_cast<double>(size) / height});
    const double pixels = static_cast<double>(width) * height * scale * scale;
    if (pixels > static_cast<double>(kMaxPicturePixels))
        scale *= std::sqrt(static_cast<double>(kMaxPicturePixels) / pixels);
    const auto side = [scale](int32_t v) {
        return static_cast<int32_t>(std::clamp(std::floor(v * scale + 0.5), 1.0, static_cast<double>(v)));
    };
    tagTIFFSIZE fit{side(width), side(height)};
    if (int64_t{fit.width} * fit.height > kMaxPicturePixels)  // rounding up on both sides
        fit = {std::max(1, fit.width - 1), std::max(1, fit.height - 1)};
    return fit;
}

bool ReadTiffPicture(CFileA& file, int size, tagPICTURE& picture, tagTIFFSIZE& tiffSize)
{
    picture = tagPICTURE{};
    CTiffHandle tif = OpenTiff(file, kMaxTiffAlloc);
    if (!tif || !ReadSize(tif.get(), tiffSize))
        return false;
    const tagTIFFSIZE fit = FitTiffThumbnail(tiffSize.width, tiffSize.height, size);
    if (!IsTiffSizeAllowed(tiffSize.width, tiffSize.height) || fit.width == 0)
        return false;
    tagPICTURE out;
    out.width = fit.width;
    out.height = fit.height;
    out.format = EPixelFormat::Argb32;
    out.stride = fit.width * 4;
    out.bits.resize(static_cast<size_t>(out.stride) * static_cast<size_t>(out.height));
    std::fill_n(reinterpret_cast<uint32_t*>(out.bits.data()), size_t{static_cast<uint32_t>(fit.width)} * fit.height,
                kOpaqueWhite);
    if (!ReadBands(tif.get(), tiffSize, out))
        return false;
    picture = std::move(out);
    return true;
}

bool ReadTiffPicture(const std::string& path, int size, tagPICTURE& picture, tagTIFFSIZE& tiffSize)
{
    picture = tagPICTURE{};
    CFileA file;
    if (!file.Open(path))
        return false;
    return ReadTiffPicture(file, size, picture, tiffSize);
}
