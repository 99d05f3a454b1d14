// The SFC keywords with their argument counts, and the records of the element features built
// from their arguments.
#pragma once

#include <cstddef>
#include <string_view>

#include "readers/sxf/sfcargs.h"
#include "readers/sxf/sxfrecords.h"

enum class ESfcGroup {
    Table,     // defines a code, belongs to no assembly
    Assembly,  // closes the group of element features before it
    Element,
};

enum class ESfcTable {
    Layer,
    PreColour,
    UserColour,
    PreFont,
    UserFont,
    Width,
    TextFont,
};

enum class ESfcAssembly {
    Sheet,
    Subfigure,
    Composite,
};

struct tabSFCKEYWORD {
    std::string_view keyword;
    ESfcGroup group;
    int kind;          // ESfcTable, ESfcAssembly or ESxfFeature by group
    size_t arguments;  // the fewest arguments the feature is read with
};

// The row of a keyword, or nullptr for a keyword SXF does not define.
const tabSFCKEYWORD* FindSfcKeyword(std::string_view keyword);

// The record of an element feature (the body stays std::monostate for the types handed out by
// name only). False when the arguments are too few or malformed.
bool ReadSfcElement(ESxfFeature type, CSfcArgReader& args, SxfFeatureBody& body);
