// The file kind dialog's values to and from the kind table and the settings.
#include "browse/kinddialogvalues.h"

#include "base/asciitext.h"
#include "browse/findrules.h"

// Carries the kind selection and custom extension from the kind table and settings into the
// dialog's values, and back again once they are accepted.
tagKINDDLGVALUES MakeKindDialogValues(const CKindTable& kinds, const tagVIEWERSETTINGS& settings)
{
    tagKINDDLGVALUES values;
    for (int row = 0; row < kinds.GetKindCount(); ++row)
        values.selection.push_back(kinds.GetRows()[static_cast<size_t>(row)].enabled != 0);
    values.custom = settings.optionExt != 0;
    values.extensions = settings.customExtensions;
    // The box starts with the most recent extension, or empty when the list is.
    values.extension = values.extensions.empty() ? std::string() : values.extensions.front();
    return values;
}

bool CanAcceptKindDialog(const tagKINDDLGVALUES& values)
{
    return !values.custom || !TrimAsciiBlanks(values.extension).empty();
}

void ApplyKindDialog(const tagKINDDLGVALUES& values, CKindTable& kinds, tagVIEWERSETTINGS& settings)
{
    for (size_t row = 0; row < values.selection.size(); ++row)
        kinds.SetEnabled(static_cast<int>(row), values.selection[row]);
    settings.optionExt = values.custom ? 1 : 0;
    std::string_view bare = TrimAsciiBlanks(values.extension);
    // Blanks go first so that the dot is in front: " .dxf " becomes "dxf". Only one dot is
    // dropped.
    if (!bare.empty() && bare.front() == '.')
        bare.remove_prefix(1);
    RememberCustomExtension(settings.customExtensions, {}, bare);
    // Runs whether or not custom is set; an empty list leaves the current extension as it was.
    if (!settings.customExtensions.empty())
        settings.currentCustomExtension = settings.customExtensions.front();
}
