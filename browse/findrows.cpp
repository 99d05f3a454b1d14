/*
 * Turns a search result into the strings to display. BuildResultInfoRows starts from
 * BuildResultRow, so name, location and time read the same in both lists, then adds the version,
 * memos and matches.
 */
#include "browse/findrows.h"

#include "browse/listcolumns.h"
#include "resources/messages.h"

tagRESULTROW BuildResultRow(const tagFINDRESULT& result)
{
    const size_t slash = result.path.rfind('/');
    tagRESULTROW row;
    // "/d/a.jww" splits into "a.jww" and "/d/"; a path without a slash is all name, with an empty
    // location.
    row.name = slash == std::string::npos ? result.path : result.path.substr(slash + 1);
    row.location = slash == std::string::npos ? std::string() : result.path.substr(0, slash + 1);
    row.modified = FormatListTime(result.modified);
    return row;
}

std::vector<std::pair<std::string, std::string>> BuildResultInfoRows(const tagFINDRESULT& result)
{
    const tagRESULTROW row = BuildResultRow(result);
    std::string name = row.name;
    if (GetFileExtension(result.path) != "jwc")
        name += " /" + result.info.version;
    std::vector<std::pair<std::string, std::string>> rows = {
        {kTextColumnName, name},
        {kTextColumnLocation, row.location},
        {kTextColumnModified, row.modified},
        {kTextInfoMemo1, result.info.info1},
        {kTextInfoMemo2, result.info.info2},
    };
    // FindTextMatches also puts matching information texts into matches; they already stand in the
    // memo rows above.
    for (const tagTEXTMATCH& match : result.matches)
        if (match.text != result.info.info1 && match.text != result.info.info2)
            rows.emplace_back(kTextInfoMatch, match.text);
    return rows;
}
