// Proxy graphics of objects of other applications: the stream's commands drawn with their colour
// and layer changes, unknown commands skipped by their size, streams that lie about their sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "dxfrun.h"

namespace {

// A proxy graphics stream: commands of a type and bytes, framed with their sizes.
class CProxyBytes {
public:
    // The size written in front counts its own four bytes and the type's four. Polyline3 has 76
    // bytes of data and is framed as 84.
    CProxyBytes& Command(int32_t type, const std::string& data)
    {
        Int(m_strCommands, static_cast<int32_t>(data.size() + 8));
        Int(m_strCommands, type);
        m_strCommands += data;
        ++m_nCount;
        return *this;
    }
    // Copies the value's bytes in the machine's own order, with no conversion.
    static void Int(std::string& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
    static void Real(std::string& out, double v) { out.append(reinterpret_cast<const char*>(&v), 8); }
    static std::string Point(double x, double y, double z = 0)
    {
        std::string s;
        Real(s, x);
        Real(s, y);
        Real(s, z);
        return s;
    }
    // The whole stream; totalDelta makes its own size lie.
    std::string Stream(int32_t totalDelta = 0, int32_t countDelta = 0) const
    {
        std::string s;
        // The true total counts the eight bytes of this header too. The deltas change just the
        // written numbers, never the bytes that follow, so a stream can claim more than it holds.
        Int(s, static_cast<int32_t>(m_strCommands.size() + 8) + totalDelta);
        Int(s, m_nCount + countDelta);
        return s + m_strCommands;
    }

private:
    std::string m_strCommands;
    int32_t m_nCount = 0;
};

// The entity's groups: 92 with the size, then the stream in 310 chunks of 127 bytes.
std::string ProxyEntity(const std::string& name, const std::string& stream, int64_t declared = -1,
                        const std::string& attributes = "8=0")
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A negative declared size stands for the true one; another value goes into group 92 as it is,
    // whatever the chunks hold.
    std::string groups =
        "0=" + name + "|" + attributes + "|90=498|92=" + std::to_string(declared < 0 ? stream.size() : declared);
    // Whole chunks give 254 hexadecimal digits and the last one what is left. An empty stream
    // writes no 310 at all.
    for (size_t pos = 0; pos < stream.size(); pos += 127) {
        groups += "|310=";
        for (size_t i = pos; i < std::min(stream.size(), pos + 127); ++i) {
            const auto b = static_cast<unsigned char>(stream[i]);
            // The high half of the byte comes first: 0x7F becomes "7F".
            groups += kHex[b >> 4];
            groups += kHex[b & 15];
        }
    }
    // The 310 after 93 carries other data and is not part of the stream that 92 measures. The
    // closing bar lets a caller append the next group directly.
    return groups + "|93=8|310=00|";
}

// The point count, then three doubles a point: 4 + 3 * 24 = 76 bytes.
std::string Polyline3()
{
    std::string d;
    CProxyBytes::Int(d, 3);
    return d + CProxyBytes::Point(0, 0) + CProxyBytes::Point(10, 0) + CProxyBytes::Point(10, 5);
}

std::string Circle()
{
    std::string d = CProxyBytes::Point(5, 5);
    CProxyBytes::Real(d, 2);
    return d + CProxyBytes::Point(0, 0, 1);
}

// The third point is the text's direction. (0,1) points up the y axis, which gives the 90 degrees
// checked later.
std::string UnicodeText()
{
    std::string d = CProxyBytes::Point(1, 2) + CProxyBytes::Point(0, 0, 1) + CProxyBytes::Point(0, 1);
    CProxyBytes::Real(d, 2.5);
    CProxyBytes::Real(d, 1);
    CProxyBytes::Real(d, 0);
    // The explicit length is needed because the bytes contain zeros, at which a plain literal
    // would stop. 0xC1 0x58 is U+58C1 with its low byte first.
    d += std::string("\xc1\x58\x00\x00\x00\x00", 6);  // 壁, its end and padding to four bytes
    return d;
}

std::string Colour(int32_t aci)
{
    std::string d;
    CProxyBytes::Int(d, aci);
    return d;
}

TEST(DxfProxy, CommandsDrawWithTheirColours)
{
    CProxyBytes bytes;
    // Command 14 sets the colour for the drawing commands after it, so the entity's own 62=3 does
    // not reach the polyline. The twelve bytes of command 99 must be stepped over by its size, or
    // the commands behind it would be misread.
    bytes.Command(14, Colour(1)).Command(6, Polyline3()).Command(99, std::string(12, '\x7f'));
    bytes.Command(14, Colour(256)).Command(2, Circle()).Command(36, UnicodeText());
    tagDXFRUN run;
    RunEntities(run, ProxyEntity("AEC_WALL", bytes.Stream(), -1, "8=0|62=3") + "0=EOF");
    ASSERT_EQ(run.store.Polys().size(), 2u);
    const tagDRAWPOLY& line = run.store.Polys()[0];
    EXPECT_EQ(line.colour, 4);  // red
    const auto points = run.store.GetPolyPoints(line);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].x, 10);
    EXPECT_EQ(points[2].y, 5);
    EXPECT_EQ(run.store.Polys()[1].colour, 3);  // by layer: layer 0's white
    // The circle arrives as a polyline, so its points are checked for their distance from the
    // centre.
    for (const tagBPOINT& p : run.store.GetPolyPoints(run.store.Polys()[1]))
        EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 2, 1e-9);
    ASSERT_EQ(run.store.Texts().size(), 1u);
    EXPECT_EQ(run.store.Texts()[0].text, "壁");
    EXPECT_NEAR(run.store.Texts()[0].angle, 90, 1e-6);
    EXPECT_EQ(run.notes.Count("dxf.proxy-command-skipped"), 1);
    // An entity of an unknown type that was drawn from its graphics is not reported as
    // unsupported.
    EXPECT_EQ(run.notes.Count("dxf.unsupported.AEC_WALL"), 0);
}

TEST(DxfProxy, InABlockItIsPlaced)
{
    CProxyBytes bytes;
    bytes.Command(6, Polyline3());
    tagDXFRUN run;
    // The second point (10,0) is turned by 90 degrees to (0,10) and then moved by (100,0), which
    // gives (100,10).
    RunDxf(run, "0=BLOCK|2=B|10=0|20=0|" + ProxyEntity("ACAD_PROXY_ENTITY", bytes.Stream()) + "0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=B|10=100|20=0|50=90|0=EOF");
    ASSERT_EQ(run.store.Polys().size(), 1u);
    const auto points = run.store.GetPolyPoints(run.store.Polys()[0]);
    EXPECT_NEAR(points[1].x, 100, 1e-9);
    EXPECT_NEAR(points[1].y, 10, 1e-9);
}

// Hostile streams are bounded by their bytes: nothing beyond them is read, and a lie ends the
// drawing where it is found.
TEST(DxfProxy, StreamsThatLie)
{
    std::string hugeCount;
    CProxyBytes::Int(hugeCount, 2000000000);
    // The framed polyline makes a stream of 92 bytes. Cut to 60, its header still says 92, so
    // nothing is drawn. With a count of 1000001 commands the one real command is drawn before the
    // bytes run out. In short_points, 40 bytes hold the count and one and a half of the three
    // points, and the command draws nothing.
    const struct {
        const char* name;
        std::string entity;
        size_t polys;
        const char* note;
    } rows[] = {
        {"total_beyond_the_chunks", ProxyEntity("X", CProxyBytes().Command(6, Polyline3()).Stream(1000)), 0,
         "dxf.proxy-unreadable"},
        {"declared_beyond_the_chunks", ProxyEntity("X", CProxyBytes().Command(6, Polyline3()).Stream(), 5000), 0,
         "dxf.proxy-unreadable"},
        {"count_beyond_the_commands", ProxyEntity("X", CProxyBytes().Command(6, Polyline3()).Stream(0, 1000000)), 1,
         nullptr},
        {"command_size_beyond_the_stream",
         ProxyEntity("X", CProxyBytes().Command(6, Polyline3()).Stream().substr(0, 60)), 0, "dxf.proxy-unreadable"},
        {"point_count_beyond_the_command", ProxyEntity("X", CProxyBytes().Command(6, hugeCount).Stream()), 0,
         nullptr},
        {"short_points", ProxyEntity("X", CProxyBytes().Command(6, Polyline3().substr(0, 40)).Stream()), 0, nullptr},
        {"no_chunks", "0=X|8=0|92=100|", 0, nullptr},
        {"not_hexadecimal", "0=X|8=0|92=8|310=ZZ000000|", 0, "dxf.proxy-unreadable"},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        // The LINE behind the entity shows that a bad stream neither ends the load nor swallows
        // the next entity.
        RunEntities(run, row.entity + "0=LINE|8=0|10=0|20=0|11=1|21=1|0=EOF");
        EXPECT_EQ(run.store.Polys().size(), row.polys) << row.name;
        EXPECT_EQ(run.store.Lines().size(), 1u) << row.name;  // the next entity is read
        // A null note means that the row makes no claim about notes, not that there are none.
        if (row.note) {
            EXPECT_EQ(run.notes.Count(row.note), 1) << row.name;
        }
    }
}

}  // namespace
