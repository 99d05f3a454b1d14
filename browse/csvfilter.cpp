// The CSV export's filter and options.
#include "browse/csvfilter.h"

#include "base/asciitext.h"

namespace {

// Drops one leading "." and lower-cases the rest, so ".JWW" and "jww" both give "jww". An empty
// string is passed on as it is, because its first character is the terminator.
std::string Bare(const char* extension)
{
    return ToLowerAscii(extension[0] == '.' ? extension + 1 : extension);
}

}  // namespace

tagCSVFILTER BuildCsvFilter(const CKindTable& kinds, int row, const std::string& customExtension)
{
    tagCSVFILTER filter;
    const int count = kinds.GetKindCount();
    const std::vector<tabEXTKIND>& rows = kinds.GetRows();
    // With 7 kinds, rows 0 to 6 each name one kind and row 8 is the multiple-kinds row. Row 7, a
    // negative row or one past 8 leaves the filter as constructed, without extensions.
    if (row >= 0 && row < count) {
        filter.mode = ECsvFilter::SingleKind;
        filter.extensions.push_back(Bare(rows[static_cast<size_t>(row)].extension));
    } else if (row == count + 1) {
        filter.mode = ECsvFilter::DrawingKinds;
        if (!customExtension.empty()) {
            filter.extensions.push_back(Bare(customExtension.c_str()));
            return filter;
        }
        for (int i = 0; i < count; ++i)
            if (rows[static_cast<size_t>(i)].enabled != 0)
                filter.extensions.push_back(Bare(rows[static_cast<size_t>(i)].extension));
    }
    return filter;
}

tagCSVOPTIONS BuildCsvOptions(const tagVIEWERSETTINGS& settings, const CKindTable& kinds)
{
    tagCSVOPTIONS options;
    for (const int column : settings.csvColumns) {
        // The first 0 ends the list, so {3, 1, 0, 5} exports columns 3 and 1 only.
        if (column == 0)
            break;
        options.columns.push_back(column);
    }
    options.title = settings.csvTitle != 0;
    options.year4 = settings.csvYear4 != 0;
    options.sub = settings.csvSub;
    options.name = settings.csvName;
    options.utf8 = settings.csvUtf8 != 0;
    // An empty string here makes the multiple-kinds row fall back to the enabled kinds.
    const std::string custom = settings.optionExt != 0 ? settings.currentCustomExtension : std::string();
    options.filter = BuildCsvFilter(kinds, kinds.GetSelection(), custom);
    options.textExtensions = settings.activeTextExtensions;
    return options;
}
