// Test helper: writes JWC drawings and JWK symbols from plain descriptions (header lines, body
// blocks, records and strings), so that each test states the bytes it needs.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "readers/jwc/jwcrecords.h"

// Builds file images in memory: a test fills a drawing or symbol description, and WriteDrawing or
// WriteSymbol appends header, blocks, records and strings to a CJwcWriter in the order the reader
// consumes them. The descriptions carry defaults, so a test names just the fields it is about.
// DrawingStrings must run before the header and the text records are written, because both hold
// addresses derived from the string lengths. Nothing is validated, which lets a test write values
// that the reader has to refuse.
struct tagTESTLINE {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t type = 1, colour = 1, layer = 0;
};

// Equal start and end angles, as in the defaults, stand for a full circle; a flatness below 10000
// makes it an ellipse.
struct tagTESTARC {
    float cx = 0, cy = 0, radius = 10;
    uint16_t flatness = 10000;
    double start = 0, end = 0, tilt = 0;  // degrees, written as fixed point
    uint8_t type = 1, colour = 1, layer = 0;
};

struct tagTESTTEXT {
    float x = 0, y = 0, dx = 10, dy = 0;
    uint8_t size = 1, layer = 0, flags = 0;
    std::string bytes = "A";  // code page 932; written with its zero terminator
};

struct tagTESTDRAWING {
    std::vector<tagTESTLINE> lines;
    std::vector<tagTESTARC> arcs;
    std::vector<tagTESTTEXT> texts;
    int paperCode = 3;
    double scale = 50;
    std::string divisor;  // empty: line 2 has 30 fields (the default divisor)
    bool bWide = false;
    std::string title;
    std::string comment;
    std::array<uint16_t, kJwcSizeCount> pens{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
    std::array<int16_t, kJwcSizeCount> widths{0, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    std::array<int16_t, kJwcSizeCount> heights{0, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    std::array<int16_t, kJwcSizeCount> spacings{};
    uint8_t layerState = 1;
    uint32_t stringBase = 0x12340000;  // "1234:0000", a memory address far beyond the file
};

struct tagTESTSYMBOL {
    std::vector<tagTESTLINE> lines;
    std::vector<tagTESTARC> arcs;
    // Just a number: WriteSymbol writes each point record as 12 zero bytes.
    int points = 0;
    std::vector<tagTESTTEXT> texts;
    std::string scale = "1.";
};

// Appends little-endian values to one string. Each appender returns the writer, so calls chain in
// file order.
class CJwcWriter {
public:
    CJwcWriter& Raw(const std::string& bytes) { m_str += bytes; return *this; }
    // A 200-byte header line: text, then padding.
    CJwcWriter& HeaderLine(const std::string& text, char pad = ' ')
    {
        // Cut, then padded, so that the line has the same size whatever the text; the offsets of
        // what follows rely on it.
        std::string line = text.substr(0, kJwcLineSize);
        line.resize(kJwcLineSize, pad);
        return Raw(line);
    }
    // offset counts from the start of the file; a string that is already longer is left as it is.
    CJwcWriter& Pad(size_t offset) { if (m_str.size() < offset) m_str.resize(offset, '\0'); return *this; }
    CJwcWriter& U8(uint8_t v) { m_str.push_back(static_cast<char>(v)); return *this; }
    CJwcWriter& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    CJwcWriter& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    CJwcWriter& Float(float f) { uint32_t u; std::memcpy(&u, &f, 4); return U32(u); }
    CJwcWriter& Zeros(size_t n) { m_str.append(n, '\0'); return *this; }
    // Adding 0.5 rounds to the nearest step of 1/65536 degree: 90 becomes 5898240. The angle must
    // not be negative, as the result is unsigned.
    CJwcWriter& Fixed(double degrees) { return U32(static_cast<uint32_t>(degrees * 65536 + 0.5)); }

    CJwcWriter& Line(const tagTESTLINE& l)
    {
        Float(l.x1).Float(l.y1).Float(l.x2).Float(l.y2);
        // The zeros fill the record up to its 22 bytes: 16 of coordinates, 3 of attributes and 3
        // that the reader ignores.
        return U8(l.type).U8(l.colour).U8(l.layer).Zeros(3);
    }
    CJwcWriter& Arc(const tagTESTARC& a)
    {
        Float(a.cx).Float(a.cy).Float(a.radius).U16(a.flatness).Fixed(a.start).Fixed(a.end).Fixed(a.tilt);
        return U8(a.type).U8(a.colour).U8(a.layer).Zeros(3);
    }
    CJwcWriter& Text(const tagTESTTEXT& t, uint32_t address)
    {
        Float(t.x).Float(t.y).Float(t.dx).Float(t.dy).U32(address);
        return U8(t.size).U8(t.layer).U8(t.flags).U8(0);
    }

    // Refers to the writer's own string, so the bytes of a temporary writer must be copied within
    // the same statement.
    const std::string& Bytes() const { return m_str; }

private:
    std::string m_str;
};

// Line 1 of a drawing: signature, wide flag at byte 22, title at 40, comment at 72.
inline std::string DrawingLine1(const tagTESTDRAWING& d)
{
    std::string line(kJwcLineSize, '\0');
    line.replace(0, 13, "jw_cad(c)data");
    if (d.bWide)
        line[22] = 'f';
    // Both texts overwrite zeros in place. A title over 32 bytes would run into the comment's
    // place, and a comment over 128 would make the line too long.
    line.replace(40, d.title.size(), d.title);
    line.replace(72, d.comment.size(), d.comment);
    return line;
}

// Line 2 of a drawing: 30 fields, or 31 with the divisor.
inline std::string DrawingLine2(const tagTESTDRAWING& d)
{
    char text[kJwcLineSize];
    // The scale is field 10 and the paper code field 12; the zeros keep them at those places.
    std::snprintf(text, sizeof text, "%zu,%zu,%zu,0,0,0,0,0,0,%f,0,%d,0,0,0.0,0.0,0.0,0.0,0,0,0,0,0,0,0,0.0,0.0,0.0,0.0,0.0",
                  d.lines.size(), d.arcs.size(), d.texts.size(), d.scale, d.paperCode);
    std::string line = text;
    if (!d.divisor.empty()) {
        line += ',';
        line += d.divisor;
    }
    return line;
}

inline std::string Address(uint32_t a)
{
    // For example, 0x12340002 becomes 1234:0002.
    char text[32];
    std::snprintf(text, sizeof text, "%X:%04X", a >> 16, a & 0xFFFF);
    return text;
}

// The drawing's strings in order, each with its zero byte, and their addresses from the base.
inline std::string DrawingStrings(const tagTESTDRAWING& d, std::vector<uint32_t>& addresses)
{
    std::string strings;
    for (const tagTESTTEXT& t : d.texts) {
        // Taken before the string is appended, so it is the start: "ab" and "cd" give base and
        // base + 3, and the end is base + 6.
        addresses.push_back(d.stringBase + static_cast<uint32_t>(strings.size()));
        strings += t.bytes;
        strings.push_back('\0');
    }
    return strings;
}

inline CJwcWriter& DrawingBlocks(CJwcWriter& w, const tagTESTDRAWING& d)
{
    w.Pad(kJwcDrawingBodyOffset);
    for (uint16_t pen : d.pens)
        w.U16(pen);
    for (const auto* block : {&d.widths, &d.heights, &d.spacings})
        for (int16_t v : *block)
            w.U16(static_cast<uint16_t>(v));
    // Same block sizes and order as the reader's skips; the 272 state bytes that follow share one
    // value.
    w.Zeros(d.bWide ? 64 : 32).Zeros(16).Zeros(256);
    for (int i = 0; i < 16 + 256; ++i)
        w.U8(d.layerState);
    return w.Zeros(16);
}

// A whole drawing; line4 replaces the computed string addresses when not empty.
inline std::string WriteDrawing(const tagTESTDRAWING& d, const std::string& line4 = {})
{
    std::vector<uint32_t> addresses;
    const std::string strings = DrawingStrings(d, addresses);
    const uint32_t end = d.stringBase + static_cast<uint32_t>(strings.size());
    CJwcWriter w;
    w.Raw(DrawingLine1(d)).HeaderLine(DrawingLine2(d)).HeaderLine("");
    // line4 changes the header alone; the text records keep the computed addresses.
    std::string addresses4 = line4;
    if (addresses4.empty()) {
        addresses4 = Address(d.stringBase);
        addresses4 += ',';
        addresses4 += Address(end);
        addresses4 += " strings";
    }
    w.HeaderLine(addresses4);
    DrawingBlocks(w, d);
    for (const tagTESTLINE& l : d.lines)
        w.Line(l);
    for (const tagTESTARC& a : d.arcs)
        w.Arc(a);
    for (size_t i = 0; i < d.texts.size(); ++i)
        w.Text(d.texts[i], addresses[i]);
    return w.Raw(strings).Bytes();
}

inline std::string WriteSymbol(const tagTESTSYMBOL& s)
{
    CJwcWriter w;
    w.HeaderLine("jw_cad(c)sym", '\0');
    std::string line2;
    for (size_t count : {s.lines.size(), s.arcs.size(), static_cast<size_t>(s.points), s.texts.size()}) {
        line2 += std::to_string(count);
        line2 += ',';
    }
    line2 += "4.0,4.0,0.05,0,";
    line2 += s.scale;
    w.HeaderLine(line2);
    for (const tagTESTLINE& l : s.lines)
        w.Line(l);
    for (const tagTESTARC& a : s.arcs)
        w.Arc(a);
    w.Zeros(static_cast<size_t>(s.points) * kJwcPointRecordSize);
    // The reader takes a symbol's strings one after another, so the address is left at 0.
    for (const tagTESTTEXT& t : s.texts)
        w.Text(t, 0);
    for (const tagTESTTEXT& t : s.texts)
        w.Raw(t.bytes).U8(0);
    return w.Bytes();
}
