// The P21 form: the Part 21 envelope and schema, the DATA section indexed by instance number,
// and the SXF tables, assemblies and features recovered from it.
#include "p21parser.h"

#include "readers/sxf/p21lexer.h"
#include "readers/sxf/sxfheader.h"

namespace {

constexpr std::string_view kSignature = "ISO-10303-21;";
constexpr std::string_view kSchema = "ASSOCIATIVE_DRAUGHTING";

bool HasSignature(std::string_view file)
{
    size_t pos = file.find_first_not_of(" \t\r\n");
    return pos != std::string_view::npos && file.substr(pos, kSignature.size()) == kSignature;
}

// FILE_SCHEMA names ASSOCIATIVE_DRAUGHTING (optionally followed by an object identifier).
bool HasDraughtingSchema(std::string_view header, tagLOADNOTES* notes)
{
    CP21Index index;
    index.BuildHeader(header, notes);
    for (const tagP21INSTANCE& entity : index.Instances()) {
        const tagP21RECORD* record = index.FindRecord(entity, "FILE_SCHEMA");
        if (!record || record->count < 1)
            continue;
        for (const tagP21VALUE& name : index.Children(index.Params(*record)[0])) {
            std::string_view text = name.text;
            size_t begin = text.find_first_not_of(' ');
            if (name.type != EP21Type::String || begin == std::string_view::npos)
                continue;
            text.remove_prefix(begin);
            text = text.substr(0, text.find_first_of(" {"));
            if (EqualsNoCase(text, kSchema))
                return true;
        }
    }
    return false;
}

}  // namespace

ELoadStatus ParseP21(std::string_view file, tagSXFMODEL& model, tagLOADNOTES* notes)
{
    model = {};
    if (!HasSignature(file))
        return ELoadStatus::BadSignature;
    const size_t data = ParseSxfHeader(file, model.header);
    if (data == std::string_view::npos)
        return ELoadStatus::Truncated;
    const size_t header = file.find("HEADER;");
    if (header == std::string_view::npos || header > data ||
        !HasDraughtingSchema(file.substr(header + 7, data - header - 7), nullptr))
        return ELoadStatus::BadSignature;

    CP21Index index;
    index.BuildData(file.substr(data), notes);
    if (!index.IsComplete())
        AddNote(notes, "sxf: p21 DATA section not closed");
    return ELoadStatus::Ok;
}
