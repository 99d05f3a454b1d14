// The SFC form: one pass over the DATA section, block by block. Element features wait until
// the next assembly feature takes them as its members; table features give codes as they come.
#include "sfcparser.h"

#include <array>
#include <charconv>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/asciitext.h"
#include "readers/sxf/sfcargs.h"
#include "readers/sxf/sfcfeatures.h"
#include "readers/sxf/sxfheader.h"
#include "readers/sxf/sxftables.h"

namespace {

constexpr std::array<std::string_view, 3> kOpeners = {"/*SXF", "/*SXF3", "/*SXF3.1"};
constexpr std::array<std::string_view, 3> kClosers = {"SXF*/", "SXF3*/", "SXF3.1*/"};


template <size_t N>
bool IsMarker(const std::array<std::string_view, N>& markers, std::string_view line)
{
    for (const std::string_view marker : markers)
        if (line == marker)
            return true;
    return false;
}

// Holds the state that outlives a block: the element features waiting for an assembly, the
// sub-figure names in use and the assembly counter. Call ParseData once and then Finish; until
// Finish runs, features after the last assembly are still pending and not in the model.
class CSfcParser {
public:
    CSfcParser(tagSXFMODEL& model, tagLOADNOTES* notes) : m_model(model), m_pNotes(notes) {}

    // Every block of the DATA section; returns the number of closed blocks.
    size_t ParseData(std::string_view data);
    // Element features left after the last assembly go to the sheet.
    void Finish();

private:
    void ParseBlock(std::string_view text);
    void ReadTable(ESfcTable table, CSfcArgReader& args);
    void ReadAssembly(ESfcAssembly assembly, CSfcArgReader& args);
    void ReadSheet(CSfcArgReader& args);
    void ReadSubfigure(CSfcArgReader& args);
    void ReadComposite(CSfcArgReader& args);
    void RefuseAssembly(std::string_view key);
    void Note(std::string_view key, long count = 1) { AddNote(m_pNotes, key, count); }

    tagSXFMODEL& m_model;
    tagLOADNOTES* m_pNotes;
    // Views into the text of the current block, which is the file itself or m_strJoined. They are
    // valid only while ParseBlock runs; what is kept is decoded into strings and numbers first.
    std::vector<tagSFCARG> m_vecArgs;
    std::vector<tagSXFFEATURE> m_vecPending;  // members of the next assembly
    std::vector<double> m_vecPitch;
    std::unordered_set<std::string> m_setSubfigureNames;
    std::string m_strJoined;  // a block wrapped over several lines
    // One sequence for sheets, sub-figures and composites in file order: a composite, a sub-figure
    // and a sheet get 1, 2 and 3. A refused assembly uses up no number.
    int m_nAssemblies = 0;
};

size_t CSfcParser::ParseData(std::string_view data)
{
    size_t blocks = 0;
    bool inBlock = false;
    size_t contentLines = 0;
    std::string_view firstLine;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t eol = data.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = data.size();
        const std::string_view line = TrimAsciiBlanks(data.substr(pos, eol - pos));
        pos = eol + 1;
        if (!inBlock) {
            // The first character is tested so that most lines skip the three comparisons.
            // Anything outside a block is passed over without a note.
            inBlock = !line.empty() && line[0] == '/' && IsMarker(kOpeners, line);
            contentLines = 0;
            continue;
        }
        if (!line.empty() && line[0] == '/' && IsMarker(kOpeners, line)) {
            // The block before was never closed: it is dropped, not merged into this one.
            Note("sxf: unclosed block");
            contentLines = 0;
            continue;
        }
        if (!line.empty() && line[0] == 'S' && IsMarker(kClosers, line)) {
            ParseBlock(contentLines > 1 ? std::string_view(m_strJoined) : firstLine);
            inBlock = false;
            ++blocks;
            continue;
        }
        if (line.empty())
            continue;
        // Lines of a block are joined with nothing between them; a one-line block is not copied.
        if (contentLines == 0) {
            firstLine = line;
        } else {
            // The second line starts the joined copy. Using assign here also discards whatever an
            // earlier wrapped block left in the buffer.
            if (contentLines == 1)
                m_strJoined.assign(firstLine);
            m_strJoined.append(line);
        }
        ++contentLines;
    }
    // The data ended inside a block. It is not parsed and not counted, so a file with nothing else
    // yields 0.
    if (inBlock)
        Note("sxf: unclosed block");
    return blocks;
}

// Splits "#instance=keyword(arguments)" and hands the arguments to the reader of the keyword's
// group. Each failure adds one note and drops this block only; pending features stay, unless the
// block is an assembly that gets refused.
void CSfcParser::ParseBlock(std::string_view text)
{
    text = TrimAsciiBlanks(text);
    if (!text.empty() && text.back() == ';')
        text = TrimAsciiBlanks(text.substr(0, text.size() - 1));
    int instance = 0;
    if (text.size() < 2 || text[0] != '#') {
        Note("sxf: malformed feature");
        return;
    }
    const auto [numberEnd, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), instance);
    const size_t afterNumber = static_cast<size_t>(numberEnd - text.data());
    const size_t equals = text.find_first_not_of(" \t", afterNumber);
    // from_chars also takes a minus sign and reports overflow through ec, so "#-5", "#0" and
    // "#3000000000" are all refused here.
    if (ec != std::errc() || instance <= 0 || equals == std::string_view::npos || text[equals] != '=') {
        Note("sxf: malformed feature");
        return;
    }
    const size_t open = text.find('(', equals + 1);
    if (open == std::string_view::npos) {
        Note("sxf: malformed feature");
        return;
    }
    // In "#10 = line_feature('1'" equals is 4 and open is 18, so 13 characters are cut out and
    // trimmed to the 12 of the keyword.
    const tabSFCKEYWORD* row = FindSfcKeyword(TrimAsciiBlanks(text.substr(equals + 1, open - equals - 1)));
    if (!row) {
        Note("sxf: unknown feature");
        return;
    }
    m_vecArgs.clear();
    if (!SplitSfcArguments(text.substr(open + 1), m_vecArgs)) {
        Note("sxf: malformed feature");
        return;
    }
    // Surplus arguments are accepted and never read. The check lets the readers with fixed layouts
    // run without meeting the end of the list.
    if (m_vecArgs.size() < row->arguments) {
        Note("sxf: too few arguments");
        return;
    }
    CSfcArgReader args(m_vecArgs);
    switch (row->group) {
    case ESfcGroup::Table: ReadTable(static_cast<ESfcTable>(row->kind), args); break;
    case ESfcGroup::Assembly: ReadAssembly(static_cast<ESfcAssembly>(row->kind), args); break;
    case ESfcGroup::Element: {
        tagSXFFEATURE feature;
        feature.type = static_cast<ESxfFeature>(row->kind);
        feature.instance = instance;
        if (ReadSfcElement(feature.type, args, feature.body))
            m_vecPending.push_back(std::move(feature));
        else
            Note("sxf: malformed feature");
        break;
    }
    }
}

void CSfcParser::ReadTable(ESfcTable table, CSfcArgReader& args)
{
    tagSXFTABLES& tables = m_model.tables;
    switch (table) {
    case ESfcTable::Layer: {
        // Read into locals first: as arguments of one call, String and Int could run in either
        // order and take each other's value. The colours and the user font below do the same.
        std::string name = args.String();
        const int display = args.Int();
        AddSxfLayer(tables, std::move(name), display, m_pNotes);
        break;
    }
    case ESfcTable::PreColour: AddSxfPredefinedColour(tables, args.String(), m_pNotes); break;
    case ESfcTable::UserColour: {
        const int red = args.Int();
        const int green = args.Int();
        const int blue = args.Int();
        AddSxfUserColour(tables, red, green, blue, m_pNotes);
        break;
    }
    case ESfcTable::PreFont: AddSxfPredefinedFont(tables, args.String(), m_pNotes); break;
    case ESfcTable::UserFont: {
        std::string name = args.String();
        const int segment = args.Int();
        args.RealList(m_vecPitch);
        // Only real numbers and lists can fail once the argument count has been checked, so the
        // width and this font test Ok() while the other tables don't.
        if (args.Ok())
            AddSxfUserFont(tables, std::move(name), segment, m_vecPitch, m_pNotes);
        else
            Note("sxf: malformed feature");
        break;
    }
    case ESfcTable::Width: {
        const double width = args.Real();
        if (args.Ok())
            AddSxfWidth(tables, width, m_pNotes);
        else
            Note("sxf: malformed feature");
        break;
    }
    case ESfcTable::TextFont: AddSxfTextFont(tables, args.String(), m_pNotes); break;
    }
}

void CSfcParser::ReadAssembly(ESfcAssembly assembly, CSfcArgReader& args)
{
    switch (assembly) {
    case ESfcAssembly::Sheet: ReadSheet(args); break;
    case ESfcAssembly::Subfigure: ReadSubfigure(args); break;
    case ESfcAssembly::Composite: ReadComposite(args); break;
    }
}

// A refused assembly takes its members with it.
void CSfcParser::RefuseAssembly(std::string_view key)
{
    Note(key);
    m_vecPending.clear();
}

void CSfcParser::ReadSheet(CSfcArgReader& args)
{
    tagSXFSHEET sheet;
    sheet.record.name = args.String();
    sheet.record.sizeCode = args.Int();
    sheet.record.orientation = args.Int();
    const int width = args.Int();
    const int height = args.Int();
    // The first accepted sheet wins. One refused for its size leaves m_model.sheet empty, so a
    // later sheet can still be taken.
    if (m_model.sheet) {
        RefuseAssembly("sxf: second sheet");
        return;
    }
    // The width and height arguments count only for the free size code and only when both are
    // positive. In every other case SetSxfPaperSize decides.
    const bool free = sheet.record.sizeCode == kSxfFreeSize && width > 0 && height > 0;
    if (free) {
        sheet.record.width = width;
        sheet.record.height = height;
    } else if (!SetSxfPaperSize(sheet.record)) {
        RefuseAssembly("sxf: bad sheet size");
        return;
    }
    sheet.code = ++m_nAssemblies;
    sheet.features = std::move(m_vecPending);
    // A moved-from vector has an unspecified state, so it is cleared before the next features are
    // collected. The other two assemblies do the same.
    m_vecPending.clear();
    m_model.sheet = std::move(sheet);
}

void CSfcParser::ReadSubfigure(CSfcArgReader& args)
{
    tagSXFSUBFIGURE subfigure;
    subfigure.record.name = args.String();
    subfigure.record.kind = args.Int();
    // insert tests and records the name in one step. Names are compared as decoded, after the
    // 256-byte cut, so two that differ only beyond it count as repeated.
    if (!m_setSubfigureNames.insert(subfigure.record.name).second) {
        RefuseAssembly("sxf: repeated sub-figure name");
        return;
    }
    subfigure.code = ++m_nAssemblies;
    subfigure.features = std::move(m_vecPending);
    m_vecPending.clear();
    m_model.subfigures.push_back(std::move(subfigure));
}

void CSfcParser::ReadComposite(CSfcArgReader& args)
{
    tagSXFCOMPOSITE composite;
    composite.record.colour = args.Int();
    composite.record.lineType = args.Int();
    composite.record.width = args.Int();
    composite.record.display = args.Int();
    composite.code = ++m_nAssemblies;
    composite.features = std::move(m_vecPending);
    m_vecPending.clear();
    m_model.composites.push_back(std::move(composite));
}

// Leftover features join the sheet when there is one and are dropped otherwise; either way one
// note carries their number.
void CSfcParser::Finish()
{
    if (m_vecPending.empty())
        return;
    if (m_model.sheet) {
        Note("sxf: features after the sheet", static_cast<long>(m_vecPending.size()));
        for (tagSXFFEATURE& feature : m_vecPending)
            m_model.sheet->features.push_back(std::move(feature));
    } else {
        Note("sxf: features without assembly", static_cast<long>(m_vecPending.size()));
    }
    m_vecPending.clear();
}

}  // namespace

// Everything is parsed into a local model that replaces the caller's only on Ok, so a failed load
// leaves model unchanged. Notes go straight to the caller's list and remain even then.
ELoadStatus ParseSfc(std::string_view file, tagSXFMODEL& model, tagLOADNOTES* notes)
{
    if (!IsPart21File(file))
        return ELoadStatus::BadSignature;
    tagSXFMODEL parsed;
    const size_t data = ParseSxfHeader(file, parsed.header);
    if (data == std::string_view::npos)
        return ELoadStatus::Truncated;
    CSfcParser parser(parsed, notes);
    // No closed block at all means the file is not in SFC form. A file whose blocks were closed
    // but refused still loads, with notes.
    if (parser.ParseData(file.substr(data)) == 0)
        return ELoadStatus::BadSignature;
    parser.Finish();
    model = std::move(parsed);
    return ELoadStatus::Ok;
}
