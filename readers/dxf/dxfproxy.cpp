// Proxy graphics: the drawing that objects of other applications (walls, doors, columns of
// architecture add-ons, ACAD_PROXY_ENTITY) carry for viewers that do not know them. The stream
// is a total size, a command count and commands of a size and a type each; lines, polylines,
// circles, arcs, texts and the colour and layer changes are drawn, the rest skipped by size.
#include "dxfconvert.h"

#include <cmath>
#include <cstring>

#include "base/asciitext.h"
#include "base/textcodec.h"
#include "readers/common/standardpalette.h"

namespace {

enum : int32_t {
    kProxyCircle = 2,
    kProxyCircle3P = 3,
    kProxyArc = 4,
    kProxyArc3P = 5,
    kProxyPolyline = 6,
    kProxyPolygon = 7,
    kProxyText = 10,
    kProxyText2 = 11,
    kProxyColour = 14,
    kProxyLayer = 16,
    kProxyPolylineNormal = 32,
    kProxyUnicodeText = 36,
    kProxyUnicodeText2 = 38,
};

constexpr size_t kPointSize = 24;           // three doubles
constexpr size_t kMaxProxyBytes = 64 << 20;  // a proxy drawing larger than this is not decoded

struct tagVEC3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Bounds-checked little-endian reads over one command's bytes; once short, every read fails.
class CProxyReader {
public:
    CProxyReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    bool IsFailed() const { return m_bFailed; }
    size_t GetRemaining() const { return m_bFailed ? 0 : m_nSize - m_nPos; }

    int32_t Int32()
    {
        int32_t v = 0;
        Copy(&v, sizeof v);
        return v;
    }
    double Double()
    {
        double v = 0;
        Copy(&v, sizeof v);
        return std::isfinite(v) ? v : (m_bFailed = true, 0.0);
    }
    tagVEC3 Point()
    {
        tagVEC3 p;
        p.x = Double();
        p.y = Double();
        p.z = Double();
        return p;
    }
    // A zero-terminated string padded to four bytes, one byte a character.
    std::string PaddedString()
    {
        std::string s;
        while (!m_bFailed && m_nPos < m_nSize && m_pData[m_nPos] != 0)
            s.push_back(static_cast<char>(m_pData[m_nPos++]));
        Skip(4 - s.size() % 4);
        return s;
    }
    // The same in UTF-16 little-endian units, converted to UTF-8.
    std::string PaddedUnicodeString()
    {
        const size_t start = m_nPos;
        while (!m_bFailed && m_nPos + 1 < m_nSize && (m_pData[m_nPos] != 0 || m_pData[m_nPos + 1] != 0))
            m_nPos += 2;
        const size_t units = (m_nPos - start) / 2;
        std::string s = Utf16LeToUtf8(m_pData + start, units);
        Skip(2);
        Skip((4 - (m_nPos - start) % 4) % 4);
        return s;
    }

private:
    void Copy(void* out, size_t n)
    {
        if (m_bFailed || m_nSize - m_nPos < n) {
            m_bFailed = true;
            return;
        }
        std::memcpy(out, m_pData + m_nPos, n);
        m_nPos += n;
    }
    void Skip(size_t n)
    {
        if (m_bFailed || m_nSize - m_nPos < n)
            m_bFailed = true;
        else
            m_nPos += n;
    }

    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    bool m_bFailed = false;
};

// The hexadecimal text of the 310 groups that follow the size group, as bytes.
bool CollectStream(const CDxfGroups& groups, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const std::vector<tagDXFGROUP>& all = groups.All();
    size_t i = 0;
    while (i < all.size() && all[i].code != 92 && all[i].code != 160)
        ++i;
    if (i == all.size())
        return false;
    const int64_t declared = all[i].integer;
    if (declared < 8 || static_cast<size_t>(declared) > kMaxProxyBytes)
        return false;
    for (++i; i < all.size() && all[i].code == 310; ++i) {
        const std::string& hex = all[i].value;
        for (size_t k = 0; k + 1 < hex.size(); k += 2) {
            const int hi = HexDigitValue(hex[k]);
            const int lo = HexDigitValue(hex[k + 1]);
            if (hi < 0 || lo < 0)
                return false;
            bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
        }
        if (bytes.size() > kMaxProxyBytes)
            return false;
    }
    // The stream starts with its own size; one that claims more than the chunks hold lies.
    if (bytes.size() < 8 || bytes.size() < static_cast<size_t>(declared))
        return false;
    int32_t total = 0;
    std::memcpy(&total, bytes.data(), sizeof total);
    if (total < 8 || static_cast<size_t>(total) > bytes.size())
        return false;
    bytes.resize(static_cast<size_t>(total));
    return true;
}

// What a proxy drawing changes while it is drawn: its colour and layer.
struct tagPROXYPEN {
    int aci = 256;  // by layer
    size_t layer = 0;
};

class CProxyDrawer {
public:
    explicit CProxyDrawer(tagDXFENTITY& e) : m_e(e), m_aciEntity(e.aci), m_colourEntity(e.colour) {}
    ~CProxyDrawer()
    {
        m_e.aci = m_aciEntity;
        m_e.colour = m_colourEntity;
    }

    void Command(int32_t type, CProxyReader& r)
    {
        switch (type) {
        case kProxyCircle:
            return Circle(r);
        case kProxyCircle3P:
            return ThreePoints(r, true);
        case kProxyArc:
            return Arc(r);
        case kProxyArc3P:
            return ThreePoints(r, false);
        case kProxyPolyline:
        case kProxyPolygon:
        case kProxyPolylineNormal:
            return Polyline(r, type == kProxyPolygon);
        case kProxyText:
        case kProxyUnicodeText:
        case kProxyText2:
        case kProxyUnicodeText2:
            return Text(r, type);
        case kProxyColour:
            return Colour(r.Int32());
        case kProxyLayer:
            return Layer(r.Int32());
        default:
            AddNote(m_e.state.notes, "dxf.proxy-command-skipped");
            return;
        }
    }

private:
    tagBPOINT Place(const tagVEC3& p) const { return PlacePoint(m_e.xform, {p.x, p.y}); }

    void Colour(int32_t aci)
    {
        m_pen.aci = aci;
        ApplyPen();
    }
    void Layer(int32_t index)
    {
        if (index >= 0 && static_cast<size_t>(index) < m_e.state.layers.size())
            m_pen.layer = static_cast<size_t>(index);
        ApplyPen();
    }
    void ApplyPen()
    {
        int aci = m_pen.aci;
        if (aci == 0)
            aci = m_aciEntity;  // by block: the entity's own
        else if (aci < 1 || aci > 255)
            aci = m_e.state.layers.empty() ? m_aciEntity : m_e.state.layers[m_pen.layer].colour;
        m_e.aci = aci;
        m_e.colour = AciToPalette(static_cast<uint8_t>(aci));
    }

    void Polyline(CProxyReader& r, bool closed)
    {
        const int32_t count = r.Int32();
        if (count < 2 || static_cast<size_t>(count) > r.GetRemaining() / kPointSize)
            return;
        m_e.scratch.clear();
        for (int32_t i = 0; i < count; ++i)
            m_e.scratch.push_back(Place(r.Point()));
        if (r.IsFailed())
            return;
        if (closed)
            m_e.scratch.push_back(m_e.scratch.front());
        m_e.state.store.AddPoly(-1, m_e.lineStyle, m_e.colour, m_e.scratch);
    }

    // A circle or arc of a plane with the normal: its start direction, the normal crossed with
    // it, both of the radius's length, seen from above.
    void PlaneArc(const tagVEC3& c, double radius, const tagVEC3& normal, tagVEC3 along, double sweep)
    {
        const double n = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        const double a = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
        if (!(n > 0) || !(a > 0) || !(radius > 0))
            return;
        const tagVEC3 k{normal.x / n, normal.y / n, normal.z / n};
        along = {along.x / a, along.y / a, along.z / a};
        const tagBPOINT u{along.x * radius, along.y * radius};
        const tagBPOINT v{(k.y * along.z - k.z * along.y) * radius, (k.z * along.x - k.x * along.z) * radius};
        AddConjugateEllipse(m_e, Place(c), PlaceVector(m_e.xform, u), PlaceVector(m_e.xform, v), 0, sweep);
    }

    void Circle(CProxyReader& r)
    {
        const tagVEC3 c = r.Point();
        const double radius = r.Double();
        const tagVEC3 normal = r.Point();
        if (r.IsFailed())
            return;
        // Any direction in the plane starts a whole circle.
        const tagVEC3 along = std::fabs(normal.z) > 0.9 ? tagVEC3{1, 0, 0} : tagVEC3{0, 0, 1};
        const tagVEC3 inPlane{normal.y * along.z - normal.z * along.y, normal.z * along.x - normal.x * along.z,
                              normal.x * along.y - normal.y * along.x};
        PlaneArc(c, radius, normal, inPlane, 360);
    }

    void Arc(CProxyReader& r)
    {
        const tagVEC3 c = r.Point();
        const double radius = r.Double();
        const tagVEC3 normal = r.Point();
        const tagVEC3 start = r.Point();
        const double sweep = r.Double() * kDegPerRad;
        if (r.IsFailed() || !(std::fabs(sweep) > 0))
            return;
        PlaneArc(c, radius, normal, start, std::fmin(std::fabs(sweep), 360));
    }

    // The circle or arc through three points in the XY plane.
    void ThreePoints(CProxyReader& r, bool whole)
    {
        const tagVEC3 p[3] = {r.Point(), r.Point(), r.Point()};
        if (r.IsFailed())
            return;
        const double ax = p[0].x, ay = p[0].y, bx = p[1].x, by = p[1].y, cx = p[2].x, cy = p[2].y;
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (!(std::fabs(d) > 1e-12))
            return;
        const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
        const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
        const double radius = std::hypot(ax - ux, ay - uy);
        const tagVEC3 centre{ux, uy, 0};
        if (whole)
            return PlaneArc(centre, radius, {0, 0, 1}, {1, 0, 0}, 360);
        // Counterclockwise from the first point to the third when the second lies on that way.
        const double a0 = std::atan2(ay - uy, ax - ux);
        double sweep = std::atan2(cy - uy, cx - ux) - a0;
        double mid = std::atan2(by - uy, bx - ux) - a0;
        sweep = std::fmod(sweep + 4 * M_PI, 2 * M_PI);
        mid = std::fmod(mid + 4 * M_PI, 2 * M_PI);
        const bool ccw = mid < sweep;
        const tagVEC3 normal{0, 0, ccw ? 1.0 : -1.0};
        PlaneArc(centre, radius, normal, {ax - ux, ay - uy, 0}, (ccw ? sweep : 2 * M_PI - sweep) * kDegPerRad);
    }

    void Text(CProxyReader& r, int32_t type)
    {
        const tagVEC3 at = r.Point();
        r.Point();  // the normal
        const tagVEC3 direction = r.Point();
        std::string text;
        double height = 0;
        if (type == kProxyText || type == kProxyUnicodeText) {
            height = r.Double();
            r.Double();  // width factor
            r.Double();  // oblique angle
            text = type == kProxyText ? DecodeDxfValue(m_e.state, r.PaddedString()) : r.PaddedUnicodeString();
        } else {
            text = type == kProxyText2 ? DecodeDxfValue(m_e.state, r.PaddedString()) : r.PaddedUnicodeString();
            r.Int32();  // whether the length below is ignored
            r.Int32();  // the string's length
            height = r.Double();
        }
        if (r.IsFailed())
            return;
        const tagBPOINT placedDirection = PlaceVector(m_e.xform, {direction.x, direction.y});
        const double angle = AngleDeg(placedDirection.y, placedDirection.x);
        AppendText(m_e, Place(at), height, std::isfinite(angle) ? angle : 0, false, StripTrailingBlanks(std::move(text)),
                   kAlignLeft, kAlignBottom, -1);
    }

    tagDXFENTITY& m_e;
    int m_aciEntity;
    uint8_t m_colourEntity;
    tagPROXYPEN m_pen;
};

}  // namespace

bool HasProxyGraphics(const CDxfGroups& groups)
{
    return (groups.Find(92) || groups.Find(160)) && groups.Find(310);
}

void ConvertProxyGraphics(tagDXFENTITY& e)
{
    std::vector<uint8_t> stream;
    if (!CollectStream(e.groups, stream)) {
        AddNote(e.state.notes, "dxf.proxy-unreadable");
        return;
    }
    int32_t count = 0;
    std::memcpy(&count, stream.data() + 4, sizeof count);
    size_t pos = 8;
    CProxyDrawer drawer(e);
    // Each command takes at least its size and type: a count beyond that lies.
    for (int32_t i = 0; i < count && stream.size() - pos >= 8; ++i) {
        int32_t size = 0;
        int32_t type = 0;
        std::memcpy(&size, stream.data() + pos, 4);
        std::memcpy(&type, stream.data() + pos + 4, 4);
        if (size < 8 || static_cast<size_t>(size) > stream.size() - pos) {
            AddNote(e.state.notes, "dxf.proxy-unreadable");
            return;
        }
        CProxyReader command(stream.data() + pos + 8, static_cast<size_t>(size) - 8);
        drawer.Command(type, command);
        pos += static_cast<size_t>(size);
    }
}
