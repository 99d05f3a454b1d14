// The SXF layer's cursors over a parsed model: tables entry by entry, assemblies of a type one
// by one, the members of the current assembly.
#include "sxflibrary.h"

#include <utility>

#include "readers/sxf/p21parser.h"
#include "readers/sxf/sfcparser.h"
#include "readers/sxf/sxftables.h"

namespace {

// Walks the parsed model with three cursors: one over the tables, one over the assemblies of a
// type, one over the members of the current assembly. Open or OpenModel fills the model and puts
// every cursor at its start. ReadAssemblyName has to choose an assembly before ReadNextFeature has
// members to give. Table entries are copied out, while assembly records and features are handed
// out as pointers into the model, so they last only as long as it does.
size_t TableSize(const tagSXFTABLES& tables, int table)
{
    switch (table) {
    case kSxfTableLayer: return tables.layers.size();
    case kSxfTablePreColour: return tables.preColours.size();
    case kSxfTableUserColour: return tables.userColours.size();
    case kSxfTablePreFont: return tables.preFonts.size();
    case kSxfTableUserFont: return tables.userFonts.size();
    case kSxfTableWidth: return tables.widths.size();
    case kSxfTableTextFont: return tables.textFonts.size();
    default: return 0;
    }
}

// Entry i of a table (i below its size) into record; returns its code.
int TableEntry(const tagSXFTABLES& tables, int table, size_t i, SxfTableRecord& record)
{
    const int index = static_cast<int>(i);
    // Predefined colours and line types set nothing more, so this clears whatever an earlier call
    // left in the caller's record.
    record = std::monostate{};
    switch (table) {
    case kSxfTableLayer:
        record = tables.layers[i];
        return index + 1;
    case kSxfTablePreColour:
        return tables.preColours[i];
    case kSxfTableUserColour:
        record = tables.userColours[i];
        // User codes follow the position in file order: the third user colour, index 2, gets 2 +
        // 17 = 19.
        return index + kSxfFirstUserColour;
    case kSxfTablePreFont:
        return tables.preFonts[i];
    case kSxfTableUserFont:
        record = tables.userFonts[i];
        return index + kSxfFirstUserFont;
    case kSxfTableWidth:
        record = tables.widths[i];
        return tables.widths[i].code;
    // Only the text font table can get here, since TableSize gives 0 for an unknown number and
    // ReadTable then stops before the call.
    default:
        record = tables.textFonts[i];
        return index + 1;
    }
}

}  // namespace

int CSxfLibrary::Open(std::string_view file, ESxfMode mode, tagSXFHEADER& header, tagLOADNOTES* notes)
{
    // Must come before parsing, because Close also sets the status back to Ok.
    Close();
    m_eStatus = mode == ESxfMode::Sfc ? ParseSfc(file, m_model, notes) : ParseP21(file, m_model, notes);
    if (m_eStatus != ELoadStatus::Ok) {
        // Drops whatever the parser had filled in but keeps m_eStatus for LastStatus; the caller's
        // header is left untouched.
        m_model = {};
        return -1;
    }
    header = m_model.header;
    return 0;
}

void CSxfLibrary::OpenModel(tagSXFMODEL model)
{
    Close();
    m_model = std::move(model);
}

int CSxfLibrary::ReadTable(int table, SxfTableRecord& record, bool& end)
{
    if (table != m_nTable) {
        m_nTable = table;
        m_nTableNext = 0;
    }
    const size_t size = TableSize(m_model.tables, table);
    if (m_nTableNext >= size) {
        // A finished table starts again at its first entry on the next call.
        m_nTable = 0;
        record = std::monostate{};
        end = true;
        return -1;
    }
    // The index is passed before it advances, so the comparison below sees the number of entries
    // already handed out.
    const int code = TableEntry(m_model.tables, table, m_nTableNext++, record);
    end = m_nTableNext == size;
    if (end)
        m_nTable = 0;
    return code;
}

int CSxfLibrary::ReadAssemblyName(int type, SxfAssemblyRecord& record, bool& end)
{
    if (type != m_nAssemblyType) {
        m_nAssemblyType = type;
        m_nAssemblyNext = 0;
    }
    // The previous assembly stops being current even when this call finds none, so ReadNextFeature
    // then reports the end.
    m_pFeatures = nullptr;
    m_nFeatureNext = 0;
    size_t size = 0;
    if (type == kSxfAssemblySheet)
        size = m_model.sheet ? 1 : 0;
    else if (type == kSxfAssemblySubfigure)
        size = m_model.subfigures.size();
    else if (type == kSxfAssemblyComposite)
        size = m_model.composites.size();
    if (m_nAssemblyNext >= size) {
        m_nAssemblyType = 0;
        end = true;
        return -1;
    }
    const size_t i = m_nAssemblyNext++;
    int code = 0;
    if (type == kSxfAssemblySheet) {
        record = &m_model.sheet->record;
        m_pFeatures = &m_model.sheet->features;
        code = m_model.sheet->code;
    } else if (type == kSxfAssemblySubfigure) {
        record = &m_model.subfigures[i].record;
        m_pFeatures = &m_model.subfigures[i].features;
        code = m_model.subfigures[i].code;
    } else {
        record = &m_model.composites[i].record;
        m_pFeatures = &m_model.composites[i].features;
        code = m_model.composites[i].code;
    }
    end = m_nAssemblyNext == size;
    // Resetting the type makes the next call start over at the first assembly; m_pFeatures stays
    // set, so the last assembly's members can still be read.
    if (end)
        m_nAssemblyType = 0;
    return code;
}

int CSxfLibrary::ReadNextFeature(const char*& name, const tagSXFFEATURE*& feature, bool& end)
{
    // Unlike the table cursor this one does not wrap: calls after the last member keep giving -1
    // until ReadAssemblyName is called again.
    if (!m_pFeatures || m_nFeatureNext >= m_pFeatures->size()) {
        name = "";
        feature = nullptr;
        end = true;
        return -1;
    }
    feature = &(*m_pFeatures)[m_nFeatureNext++];
    name = SxfFeatureName(feature->type);
    end = m_nFeatureNext == m_pFeatures->size();
    return feature->instance;
}

void CSxfLibrary::Close()
{
    m_model = {};
    m_eStatus = ELoadStatus::Ok;
    m_nTable = 0;
    m_nTableNext = 0;
    m_nAssemblyType = 0;
    m_nAssemblyNext = 0;
    // This points into the model cleared above, so it must be reset along with it.
    m_pFeatures = nullptr;
    m_nFeatureNext = 0;
}
