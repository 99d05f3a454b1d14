// The exchange structure of a Part 21 file: the entity instances of a section, each with its
// partial records and their parameters, indexed by instance number. Strings stay raw (between
// the quotes); the mapping decodes the few it needs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/asciitext.h"
#include "base/loadnotes.h"

enum class EP21Type : uint8_t {
    Unset,    // $
    Derived,  // *
    Integer,
    Real,     // may be infinite when the written value is out of range
    String,   // text: the raw contents between the quotes
    Enum,     // text: the name between the dots
    Ref,      // ref: the instance number
    Binary,   // text: the hexadecimal digits
    List,     // children
    Typed,    // text: the keyword; children: its parameters
};

struct tagP21VALUE {
    EP21Type type = EP21Type::Unset;
    uint32_t first = 0;  // List, Typed: the first child in the value store
    uint32_t count = 0;  // List, Typed: the number of children
    double number = 0;   // Integer, Real
    uint64_t ref = 0;    // Ref
    std::string_view text;
};

// One partial record: a simple instance has one, a complex instance one per entity.
struct tagP21RECORD {
    std::string_view keyword;
    uint32_t first = 0;  // parameters in the value store
    uint32_t count = 0;
};

struct tagP21INSTANCE {
    uint64_t number = 0;
    uint32_t firstRecord = 0;
    uint32_t recordCount = 0;
    bool complex = false;
};

// Nesting of lists and typed values an instance may have.
constexpr int kP21MaxDepth = 32;

class CP21Index {
public:
    // Reads "#n=...;" instances from the start of text up to "ENDSEC;" (or the end). A malformed
    // instance is skipped up to its ";" and noted; a repeated number keeps the first instance.
    void BuildData(std::string_view text, tagLOADNOTES* notes);

    // Sorted by number.
    std::span<const tagP21INSTANCE> Instances() const { return m_vecInstances; }
    const tagP21INSTANCE* Find(uint64_t number) const;
    // The instance a value refers to, or null (not a reference, or nothing by that number).
    const tagP21INSTANCE* Resolve(const tagP21VALUE& value) const;
    // Whether the section ended with ENDSEC.
    bool IsComplete() const { return m_bComplete; }

    std::span<const tagP21RECORD> Records(const tagP21INSTANCE& instance) const;
    // The partial record with this keyword (any case), or null.
    const tagP21RECORD* FindRecord(const tagP21INSTANCE& instance, std::string_view keyword) const;
    bool HasRecord(const tagP21INSTANCE& instance, std::string_view keyword) const
    {
        return FindRecord(instance, keyword) != nullptr;
    }
    // The record of a simple instance, or null for a complex one.
    const tagP21RECORD* SimpleRecord(const tagP21INSTANCE& instance) const;
    std::span<const tagP21VALUE> Params(const tagP21RECORD& record) const;
    std::span<const tagP21VALUE> Children(const tagP21VALUE& value) const;

private:
    friend class CP21Scanner;
    void Finish(tagLOADNOTES* notes);

    std::vector<tagP21INSTANCE> m_vecInstances;
    std::vector<tagP21RECORD> m_vecRecords;
    std::vector<tagP21VALUE> m_vecValues;
    std::vector<uint32_t> m_vecSlot;  // instance index by number, when the numbers are dense
    bool m_bComplete = false;

    static constexpr uint64_t kDenseFactor = 16;
    static constexpr uint64_t kDenseExtra = 4096;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
};

