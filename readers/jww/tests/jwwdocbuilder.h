// Decoded JWW documents built in code for the conversion tests: records with the attributes a
// case needs, object references, block definitions, and a store with the ten header sizes.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/loadnotes.h"
#include "readers/jww/jwwconvert.h"

namespace jwwtest {

constexpr double kPi = 3.14159265358979323846;
// The degrees-per-radian constant of the format differs from 180 / pi in its 11th digit.
constexpr double kTol = 1e-6;

// Line type 1 (solid) and colour 1 unless a case says otherwise.
inline tagJWWDATA Data(int16_t layer = 0, uint16_t colour = 1, uint8_t lineType = 1, uint16_t flags = 0)
{
    tagJWWDATA data;
    data.layer = layer;
    data.colour = colour;
    data.lineType = lineType;
    data.flags = flags;
    return data;
}

inline tagJWWSEN Sen(double x1, double y1, double x2, double y2, tagJWWDATA data = Data())
{
    tagJWWSEN sen;
    sen.data = data;
    sen.x1 = x1;
    sen.y1 = y1;
    sen.x2 = x2;
    sen.y2 = y2;
    return sen;
}

// Angles in radians, as stored.
inline tagJWWENKO Enko(double cx, double cy, double radius, double start, double arc, double flatness = 1,
                       double tilt = 0, uint32_t fullCircle = 0, tagJWWDATA data = Data())
{
    tagJWWENKO enko;
    enko.data = data;
    enko.cx = cx;
    enko.cy = cy;
    enko.radius = radius;
    enko.start = start;
    enko.arc = arc;
    enko.flatness = flatness;
    enko.tilt = tilt;
    enko.fullCircle = fullCircle;
    return enko;
}

inline tagJWWMOJI Moji(double x1, double y1, double x2, double y2, uint32_t type, double width, double height,
                       std::string text, tagJWWDATA data = Data())
{
    tagJWWMOJI moji;
    moji.data = data;
    moji.x1 = x1;
    moji.y1 = y1;
    moji.x2 = x2;
    moji.y2 = y2;
    moji.textType = type;
    moji.width = width;
    moji.height = height;
    moji.font = "ＭＳ ゴシック";
    moji.text = std::move(text);
    return moji;
}

// Rotation in radians, as stored.
inline tagJWWBLOCK Insert(uint32_t number, double x, double y, double scaleX = 1, double scaleY = 1,
                          double rotation = 0)
{
    tagJWWBLOCK block;
    block.data = Data();
    block.number = number;
    block.refX = x;
    block.refY = y;
    block.scaleX = scaleX;
    block.scaleY = scaleY;
    block.rotation = rotation;
    return block;
}

// A placement with a rotation in degrees.
inline tagJWWXFORM Xform(double scaleX, double scaleY, double angle = 0, double tx = 0, double ty = 0)
{
    tagJWWXFORM x = MakeJwwTopTransform({tx, ty});
    x.scaleX = scaleX;
    x.scaleY = scaleY;
    x.angle = angle;
    x.cos = std::cos(angle / kDegPerRad);
    x.sin = std::sin(angle / kDegPerRad);
    x.bUniform = std::fabs(std::fabs(scaleX) - std::fabs(scaleY)) < 0.01;
    return x;
}

template <typename T>
tagJWWOBJREF Push(std::vector<T>& table, const T& record, EJwwClass cls)
{
    table.push_back(record);
    return {cls, static_cast<uint32_t>(table.size() - 1)};
}

class CJwwDocBuilder {
public:
    CJwwDocBuilder() { m_doc.header.version = 600; }

    tagJWWOBJREF Add(const tagJWWSEN& r) { return Push(m_doc.sens, r, EJwwClass::Sen); }
    tagJWWOBJREF Add(const tagJWWENKO& r) { return Push(m_doc.enkos, r, EJwwClass::Enko); }
    tagJWWOBJREF Add(const tagJWWMOJI& r) { return Push(m_doc.mojis, r, EJwwClass::Moji); }
    tagJWWOBJREF Add(const tagJWWSUNPOU& r) { return Push(m_doc.sunpous, r, EJwwClass::Sunpou); }
    tagJWWOBJREF Add(const tagJWWBLOCK& r) { return Push(m_doc.blocks, r, EJwwClass::Block); }
    tagJWWOBJREF Add(const tagJWWTEN& r) { return Push(m_doc.tens, r, EJwwClass::Ten); }
    tagJWWOBJREF Add(const tagJWWSOLID& r) { return Push(m_doc.solids, r, EJwwClass::Solid); }

    // Adds the record and lists it in the drawing's entity list.
    template <typename T>
    tagJWWOBJREF Top(const T& record)
    {
        const tagJWWOBJREF ref = Add(record);
        m_doc.entities.push_back(ref);
        return ref;
    }

    // Appends a block definition with these entities to the definition list.
    void Define(uint32_t number, std::initializer_list<tagJWWOBJREF> entities)
    {
        tagJWWLIST list;
        list.number = number;
        list.entities = entities;
        m_doc.blockDefs.push_back(Push(m_doc.lists, list, EJwwClass::List));
    }

    tagJWWDOCUMENT& Doc() { return m_doc; }

private:
    tagJWWDOCUMENT m_doc;
};

// SXF colours 100 and 356 map to palette entries 42 and 43, line types 30 and 62 to styles 9
// and 11; the rest maps to 0.
inline tagJWWMAPS TestMaps()
{
    tagJWWMAPS maps;
    maps.sxfColour[0] = 42;
    maps.sxfColour[256] = 43;
    maps.sxfLineType[0] = 9;
    maps.sxfLineType[32] = 11;
    return maps;
}

constexpr double kHeaderSizes[10] = {2.0, 2.5, 3.2, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};

// The ten header text sizes of a drawing: square, no spacing, horizontal.
inline CDrawStore HeaderStore()
{
    CDrawStore store;
    for (double size : kHeaderSizes)
        store.AddTextStyle({size, 0, size, kTextKindHorizontal});
    return store;
}

struct tagCONVERTED {
    ELoadStatus status = ELoadStatus::Ok;
    CDrawStore store;
    tagLOADNOTES notes;
};

inline tagCONVERTED Convert(const tagJWWDOCUMENT& doc, const tagJWWXFORM& top = MakeJwwTopTransform({0, 0}),
                            CDrawStore store = HeaderStore())
{
    tagCONVERTED out;
    out.store = std::move(store);
    out.status = ConvertJwwEntities(doc, TestMaps(), top, out.store, &out.notes);
    return out;
}

}  // namespace jwwtest
