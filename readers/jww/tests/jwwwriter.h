// Byte builder of JWW and JWS archives for tests, robustness cases and fuzz seeds: either
// header with chosen values, object lists in every tag form, and each class's fields as the
// file's version lays them out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "readers/jww/jwwrecords.h"

class CJwwWriter {
public:
    // Headers with plausible values: every group and layer shown, scale 1, the usual pens,
    // SXF colours and text sizes; change what a test needs.
    static tagJWWHEADER MakeDrawingHeader(uint32_t version);
    static tagJWWHEADER MakeSymbolHeader(uint32_t version);

    // ---- primitives, for what the typed calls cannot express
    CJwwWriter& U8(uint8_t v);
    CJwwWriter& U16(uint16_t v);
    CJwwWriter& U32(uint32_t v);
    CJwwWriter& Double(double v);
    CJwwWriter& Raw(std::string_view bytes);
    CJwwWriter& Fill(size_t count, uint8_t byte);
    // A counted string of code page 932 bytes in its shortest length form.
    CJwwWriter& String(std::string_view cp932);
    // A counted UTF-16 string (after the 0xFFFE marker).
    CJwwWriter& Utf16String(std::u16string_view units);

    // ---- headers; the version in the header also decides how objects are written
    // Intro and body: signature, version, memo (UTF-8, written as code page 932) and the rest.
    CJwwWriter& Header(const tagJWWHEADER& header);
    // Signature, version and, for drawings, the memo.
    CJwwWriter& Intro(const tagJWWHEADER& header);
    // Layout steps 5 to 24 of a drawing, or 5 to 7 of a symbol, by header.version. Unused
    // blocks are filled with kFillByte, and the layer and group names vary in length (the last
    // group's name takes the WORD length form), so that a reader that loses its place shows it.
    CJwwWriter& Body(const tagJWWHEADER& header);

    // ---- object lists
    // A list count: a WORD, or 0xFFFF and a DWORD from 0xFFFF up.
    CJwwWriter& BeginList(uint32_t count);
    CJwwWriter& Null();
    // A reference to an object already written, by its load-map index.
    CJwwWriter& BackRef(uint32_t index);
    // Class tags and back-references in the 0x7FFF + DWORD form from now on.
    void SetBigTags(bool big) { m_bBigTags = big; }

    // Each object call writes the tag (a new class the first time a class is used, else a class
    // tag) and the fields; it returns the object's load-map index, for back-references.
    uint32_t Data(const tagJWWDATA& data);
    uint32_t Sen(const tagJWWSEN& sen);
    uint32_t Sen(const tagJWWDATA& data, double x1, double y1, double x2, double y2);
    uint32_t Enko(const tagJWWENKO& enko);
    uint32_t Ten(const tagJWWTEN& ten);
    uint32_t Moji(const tagJWWMOJI& moji);
    uint32_t Sunpou(const tagJWWSUNPOU& sunpou);
    uint32_t Solid(const tagJWWSOLID& solid);
    uint32_t Block(const tagJWWBLOCK& block);
    // A block definition up to and including the count of its list (list.entities is not
    // written); count entries must follow.
    uint32_t BeginBlockDef(const tagJWWLIST& list, uint32_t count);

    // The tag alone, for hand-made fields; returns the object's index.
    uint32_t ObjectTag(EJwwClass cls);
    // A new-class tag with any name; the class takes a load-map index.
    CJwwWriter& NewClassTag(std::string_view name);
    // CData fields with the layer and group words given as stored.
    CJwwWriter& DataFields(const tagJWWDATA& data, uint16_t layerWord, uint16_t groupWord);
    CJwwWriter& DataFields(const tagJWWDATA& data);  // the words from data.layer

    const std::string& Bytes() const { return m_strBytes; }

    static constexpr uint8_t kFillByte = 0xA5;

private:
    void DrawingBody(const tagJWWHEADER& h);
    void SymbolBody(const tagJWWHEADER& h);
    void SenFields(const tagJWWSEN& s);
    void TenFields(const tagJWWTEN& t);
    void MojiFields(const tagJWWMOJI& m);
    void Tag32(uint32_t tag);

    std::string m_strBytes;
    uint32_t m_nVersion = 700;
    uint32_t m_nNextIndex = 1;  // the load map starts at 1
    bool m_bBigTags = false;
    std::array<uint32_t, 9> m_classIndex{};  // load-map index of each class written, 0 = none yet
};
