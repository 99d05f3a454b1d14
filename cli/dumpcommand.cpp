// Dumps header values, counts and optionally every record and note of each file.
#include "dumpcommand.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argparse.h"
#include "cli/inputpath.h"
#include "display/drawdoc.h"

namespace {

// Parses flags and paths, then loads the files one after another and prints a block of text for
// each. RunDumpCommand collects all paths before the first load, so a usage error leaves the
// output empty and a flag counts for paths on either side of it. DumpFile prints the header values
// and hands the store to DumpRecords when records are wanted. Its result says whether the file
// loaded, and the exit status is drawn from all of them.
struct tagDUMPOPTIONS {
    bool bRecords = false;
    bool bNotes = false;
};

// One line per value: line breaks and backslashes are escaped.
std::string Escape(std::string_view s)
{
    // The backslash is doubled so that the output stays unambiguous: a line break becomes \n,
    // while a backslash followed by the letter n in the file becomes \\n.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Prints one line per record, grouped by type and in the store's order within a type. The fixed
// four decimals keep the lines comparable between runs.
void DumpRecords(const CDrawStore& s, std::FILE* out)
{
    for (int i = 0; i < s.m_nPaletteCount; ++i)
        std::fprintf(out, "palette %d 0x%06X\n", i, s.m_clrPalette[i]);
    for (size_t i = 0; i < s.TextStyles().size(); ++i) {
        const tagTEXTSTYLE& t = s.TextStyles()[i];
        std::fprintf(out, "style %zu height %.4f spacing %.4f width %.4f kind %d\n", i, t.height, t.spacing,
                     t.width, t.kind);
    }
    for (const tagDRAWLINE& l : s.Lines())
        std::fprintf(out, "line layer %d style %d colour %d %.4f %.4f %.4f %.4f\n", l.layer, l.lineStyle, l.colour,
                     l.x1, l.y1, l.x2, l.y2);
    // The point count comes before the coordinates, so a reader of the line knows how many pairs
    // follow.
    for (const tagDRAWPOLY& p : s.Polys()) {
        std::fprintf(out, "poly layer %d style %d colour %d points %d", p.layer, p.lineStyle, p.colour, p.pointCount);
        for (const tagBPOINT& pt : s.GetPolyPoints(p))
            std::fprintf(out, " %.4f %.4f", pt.x, pt.y);
        std::fputc('\n', out);
    }
    for (const tagDRAWARC& a : s.Arcs())
        std::fprintf(out, "arc layer %d style %d colour %d centre %.4f %.4f radius %.4f start %.4f sweep %.4f\n",
                     a.layer, a.lineStyle, a.colour, a.cx, a.cy, a.radius, a.start, a.sweep);
    for (const tagDRAWFILL& f : s.Fills()) {
        std::fprintf(out, "fill layer %d colour %d rings", f.layer, f.colour);
        for (uint32_t size : s.GetFillRings(f))
            std::fprintf(out, " %u", size);
        // The ring sizes have no count in front of them; this word marks where they end and the
        // coordinates begin.
        std::fprintf(out, " points");
        for (const tagBPOINT& pt : s.GetFillPoints(f))
            std::fprintf(out, " %.4f %.4f", pt.x, pt.y);
        std::fputc('\n', out);
    }
    for (const tagDRAWTEXT& t : s.Texts())
        std::fprintf(out, "text layer %d style %d colour %d at %.4f %.4f angle %.4f align %d %d pitch %.4f \"%s\"\n",
                     t.layer, t.textStyle, t.colour, t.x, t.y, t.angle, t.hAlign, t.vAlign, t.linePitch,
                     Escape(t.text).c_str());
}

// True only for a drawing that loaded. A path that cannot be opened gets a message on stderr and
// no block, while a file that opens but does not load still gets its block, with "loaded: no".
bool DumpFile(const char* path, const tagDUMPOPTIONS& options, std::FILE* out)
{
    // A default block for a missing file would read as a file without contents.
    if (const std::string error = GetOpenError(path); !error.empty()) {
        std::fprintf(stderr, "zumira6-cli dump: %s\n", error.c_str());
        return false;
    }
    // The cell's own document, without pictures: what a reader makes of the file.
    CDrawDoc doc{tagDOCCONTEXT{}};
    doc.Load(path);
    const bool vector = IsVectorKind(doc.GetKind());
    // A file of a kind that is not a vector drawing counts as not loaded, whatever the document
    // itself reports. BadSignature stands in as its status, so the "loaded" line, the "status"
    // line and the exit code agree.
    const ELoadStatus status = vector ? doc.GetLoadStatus() : ELoadStatus::BadSignature;
    const bool loaded = status == ELoadStatus::Ok;
    const CDrawStore& store = doc.GetStore();
    const tagLOADNOTES& notes = doc.GetLoadNotes();
    const tagDRECT& e = store.m_rcExtents;
    std::fprintf(out, "file: %s\n", path);
    std::fprintf(out, "loaded: %s\n", loaded ? "yes" : "no");
    std::fprintf(out, "version: %s\n", Escape(store.m_strVersion).c_str());
    std::fprintf(out, "title: %s\n", Escape(store.m_strTitle).c_str());
    std::fprintf(out, "comment: %s\n", Escape(store.m_strComment).c_str());
    std::fprintf(out, "scale: %g\n", store.m_dScale);
    std::fprintf(out, "paper: %d\n", store.m_nPaperCode);
    std::fprintf(out, "extents: %.4f %.4f %.4f %.4f\n", e.x1, e.y1, e.x2, e.y2);
    std::fprintf(out, "counts: lines %zu polylines %zu arcs %zu texts %zu fills %zu styles %zu palette %d\n",
                 store.Lines().size(), store.Polys().size(), store.Arcs().size(), store.Texts().size(),
                 store.Fills().size(), store.TextStyles().size(), store.m_nPaletteCount);
    if (options.bRecords)
        DumpRecords(store, out);
    if (options.bNotes) {
        // Prints the local status and not the document's own, so that the replacement for other
        // kinds shows here too.
        std::fprintf(out, "status: %s\n", LoadStatusName(status));
        for (const tagLOADNOTE& note : notes.notes)
            std::fprintf(out, "note: %s %ld\n", note.key.c_str(), note.count);
    }
    // The empty line separates the blocks of several files.
    std::fputc('\n', out);
    return loaded;
}

}  // namespace

int RunDumpCommand(int argc, char** argv, std::FILE* out)
{
    tagDUMPOPTIONS options;
    // The pointers lead into argv, which lasts for the whole run, so nothing is copied.
    std::vector<const char*> paths;
    std::vector<std::string_view> seen;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" is no option and ends up among the paths. Once "--" has been seen this is
        // false for every argument, which lets a file named "--notes" be dumped.
        const bool option = !optionsEnded && arg[0] == '-' && arg[1] != '\0';
        // Tested ahead of the option branches, which would otherwise report "--" as unknown. A
        // second "--" is a path.
        if (!optionsEnded && std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (option && IsRepeatedOption(seen, arg)) {
            std::fprintf(stderr, "zumira6-cli dump: %s\n", RepeatedOptionError(arg).c_str());
            return kExitUsage;
        } else if (option && std::strcmp(arg, "--records") == 0) {
            options.bRecords = true;
        } else if (option && std::strcmp(arg, "--notes") == 0) {
            options.bNotes = true;
        } else if (option) {
            std::fprintf(stderr, "zumira6-cli dump: %s\n", UnknownArgumentError(arg).c_str());
            std::fputs(kDumpUsage, stderr);
            return kExitUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        std::fputs(kDumpUsage, stderr);
        return kExitUsage;
    }
    bool allLoaded = true;
    // DumpFile stands on the left of && so that it runs for every path. The other way round, the
    // first failure would keep the remaining files from being dumped.
    for (const char* path : paths)
        allLoaded = DumpFile(path, options, out) && allLoaded;
    return allLoaded ? kExitOk : kExitLoadFailed;
}
