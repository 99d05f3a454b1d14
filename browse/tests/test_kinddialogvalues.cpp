// The file kind dialog's values: opened from the table and the settings, refused with an empty
// custom extension, stored on OK with the custom list kept most recent first.
#include "browse/kinddialogvalues.h"

#include <gtest/gtest.h>

#include "app/memorysettingsstore.h"

namespace {

// Checks the round trip of the kind dialog: MakeKindDialogValues fills the values from a kind
// table and the viewer settings, CanAcceptKindDialog decides whether they may be stored, and
// ApplyKindDialog writes them back to both. MakeKinds gives the tests a table built from an empty
// settings store, so no saved choice affects the result.
CKindTable MakeKinds()
{
    CMemorySettingsStore settings;
    CKindTable kinds;
    kinds.Build(settings, [](std::string_view) { return false; });
    return kinds;
}

}  // namespace

TEST(KindDialogValues, OpensFromTheTableAndTheSettings)
{
    CKindTable kinds = MakeKinds();
    kinds.SetEnabled(4, false);
    kinds.SetEnabled(9, true);
    tagVIEWERSETTINGS settings;
    settings.optionExt = 1;
    settings.customExtensions = {"bak", "old"};
    const tagKINDDLGVALUES values = MakeKindDialogValues(kinds, settings);
    ASSERT_EQ(values.selection.size(), static_cast<size_t>(kinds.GetKindCount()));
    EXPECT_FALSE(values.selection[4]);
    EXPECT_TRUE(values.selection[9]);
    EXPECT_TRUE(values.custom);
    EXPECT_EQ(values.extension, "bak");
}

TEST(KindDialogValues, EmptyCustomExtensionKeepsTheDialogOpen)
{
    // Blanks count as empty, but emptiness matters only while the custom flag is set: the last row
    // is accepted with no extension.
    const struct {
        bool custom;
        const char* extension;
        bool accepted;
    } cases[] = {{true, "", false}, {true, "  ", false}, {true, "bak", true}, {false, "", true}};
    for (const auto& c : cases) {
        tagKINDDLGVALUES values;
        values.custom = c.custom;
        values.extension = c.extension;
        EXPECT_EQ(CanAcceptKindDialog(values), c.accepted) << c.custom << " '" << c.extension << "'";
    }
}

TEST(KindDialogValues, OkStoresKindsFlagAndExtension)
{
    CKindTable kinds = MakeKinds();
    tagVIEWERSETTINGS settings;
    settings.customExtensions = {"a", "bak", "c", "d", "e", "f", "g", "h", "i", "j"};
    tagKINDDLGVALUES values = MakeKindDialogValues(kinds, settings);
    ASSERT_TRUE(ApplyKindGroup(32871, values.selection));  // "画像"
    values.custom = true;
    // The leading dot and the capitals are dropped on storing, so this finds the second list entry
    // and moves it to the front instead of adding an eleventh.
    values.extension = ".BAK";
    ApplyKindDialog(values, kinds, settings);
    // The group switches on rows 8 to 12 and leaves the other rows off.
    for (int row = 0; row < kinds.GetKindCount(); ++row)
        EXPECT_EQ(kinds.GetRows()[static_cast<size_t>(row)].enabled != 0, row >= 8 && row <= 12) << row;
    EXPECT_EQ(settings.optionExt, 1);
    EXPECT_EQ(settings.currentCustomExtension, "bak");
    EXPECT_EQ(settings.customExtensions, (std::vector<std::string>{"bak", "a", "c", "d", "e", "f", "g", "h", "i", "j"}));
    values.extension = "new";
    // With the flag off the extension is still stored: "new" goes to the front of a full list of
    // ten and "j" falls off the end, which leaves "i" last.
    values.custom = false;
    ApplyKindDialog(values, kinds, settings);
    EXPECT_EQ(settings.optionExt, 0);
    EXPECT_EQ(settings.customExtensions.size(), 10u);
    EXPECT_EQ(settings.customExtensions.front(), "new");
    EXPECT_EQ(settings.customExtensions.back(), "i");
    // An empty box leaves the list as it is.
    values.extension = "";
    ApplyKindDialog(values, kinds, settings);
    EXPECT_EQ(settings.currentCustomExtension, "new");
}
