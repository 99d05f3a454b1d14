// The SXF layer's operations: table entries with their codes and end flags, assemblies of each
// type, the members of the current assembly, and opening both forms.
#include "readers/sxf/sxflibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/sxf/tests/sxfdrawmodel.h"

namespace {

using namespace sxfdrawtest;

// The codes 5, 7 and 11 differ from the positions of their entries, so a library that returned
// positions for these tables would be caught. User colours and fonts have no stored code and are
// numbered from 17.
tagSXFMODEL TableModel()
{
    tagSXFMODEL model = SheetModel();
    model.tables.layers = {{"a", 1}, {"b", 0}};
    model.tables.preColours = {1, 5};
    model.tables.userColours = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    model.tables.preFonts = {1, 7};
    model.tables.userFonts = {{"u", 2, {1, 1}}};
    model.tables.widths = {{1, 0.13}, {11, 0.3}};
    model.tables.textFonts = {"f1", "f2"};
    return model;
}

// Every code of a table until the end flag, checking that end comes with the last entry only.
std::vector<int> ReadCodes(CSxfLibrary& library, int table)
{
    std::vector<int> codes;
    SxfTableRecord record;
    bool end = false;
    // The guard ends the loop if the end flag never comes; the result is then 100 codes long and
    // matches no case. An empty or unknown table sets the flag at once, which gives the single
    // code -1.
    for (int guard = 0; guard < 100 && !end; ++guard)
        codes.push_back(library.ReadTable(table, record, end));
    return codes;
}

TEST(SxfLibrary, TablesGiveTheirCodesInOrderWithEndOnTheLast)
{
    struct tabCASE {
        int table;
        std::vector<int> codes;
    };
    // Tables 0 and 8 do not exist and answer like an empty table, with -1 and the end flag.
    const tabCASE kCases[] = {
        {kSxfTableLayer, {1, 2}},         {kSxfTablePreColour, {1, 5}}, {kSxfTableUserColour, {17, 18, 19}},
        {kSxfTablePreFont, {1, 7}},       {kSxfTableUserFont, {17}},    {kSxfTableWidth, {1, 11}},
        {kSxfTableTextFont, {1, 2}},      {0, {-1}},                    {8, {-1}},
    };
    CSxfLibrary library;
    library.OpenModel(TableModel());
    // One library serves all the cases in turn, so a read position left over from one table would
    // show up in the next.
    for (const tabCASE& c : kCases) {
        EXPECT_EQ(ReadCodes(library, c.table), c.codes) << c.table;
        // A finished table starts again.
        EXPECT_EQ(ReadCodes(library, c.table), c.codes) << c.table;
    }
    CSxfLibrary empty;
    empty.OpenModel(SheetModel());
    EXPECT_EQ(ReadCodes(empty, kSxfTableLayer), std::vector<int>{-1});
}

// There is a single read position, not one per table. After user colour 17 a read of the layers
// moves it away, so the next user colour is 17 again and not 18.
TEST(SxfLibrary, TableRecordsCarryTheEntriesAndAnotherTableRestarts)
{
    CSxfLibrary library;
    library.OpenModel(TableModel());
    SxfTableRecord record;
    bool end = false;
    EXPECT_EQ(library.ReadTable(kSxfTableUserColour, record, end), 17);
    EXPECT_FALSE(end);
    EXPECT_EQ(library.ReadTable(kSxfTableLayer, record, end), 1);
    // Asserted first because std::get throws when the variant holds another type.
    ASSERT_NE(std::get_if<tagSXFLAYERREC>(&record), nullptr);
    EXPECT_EQ(std::get<tagSXFLAYERREC>(record).name, "a");
    EXPECT_EQ(library.ReadTable(kSxfTableUserColour, record, end), 17);
    EXPECT_EQ(library.ReadTable(kSxfTableUserColour, record, end), 18);
    ASSERT_NE(std::get_if<tagSXFUSERCOLOURREC>(&record), nullptr);
    EXPECT_EQ(std::get<tagSXFUSERCOLOURREC>(record).red, 4);
    EXPECT_EQ(library.ReadTable(kSxfTableWidth, record, end), 1);
    EXPECT_DOUBLE_EQ(std::get<tagSXFWIDTHREC>(record).width, 0.13);
    // A predefined font is fully described by its code, so the record must be emptied; otherwise
    // the width read just before would still be in it.
    EXPECT_EQ(library.ReadTable(kSxfTablePreFont, record, end), 1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(record));
    EXPECT_EQ(library.ReadTable(kSxfTableTextFont, record, end), 1);
    EXPECT_EQ(std::get<std::string>(record), "f1");
}

TEST(SxfLibrary, AssembliesAndTheirMembersInOrder)
{
    tagSXFMODEL model = SheetModel({Line(0, 0, 1, 0), Locate("A", 0, 0)});
    // Codes and instance numbers are set by hand here because the model does not come from the
    // parser, which would assign them.
    model.sheet->code = 4;
    AddSubfigure(model, "A", {Line(0, 0, 2, 0)});
    AddSubfigure(model, "B", {});
    model.subfigures[0].code = 2;
    model.subfigures[1].code = 3;
    model.sheet->features[0].instance = 10;
    model.sheet->features[1].instance = 20;
    CSxfLibrary library;
    library.OpenModel(std::move(model));

    SxfAssemblyRecord record;
    bool end = false;
    const char* name = nullptr;
    const tagSXFFEATURE* feature = nullptr;
    // With no composite there is no current assembly, so asking for a member also gives -1, and
    // the feature pointer stays null.
    EXPECT_EQ(library.ReadAssemblyName(kSxfAssemblyComposite, record, end), -1);
    EXPECT_TRUE(end);
    EXPECT_EQ(library.ReadNextFeature(name, feature, end), -1);
    EXPECT_TRUE(end);
    EXPECT_EQ(feature, nullptr);

    EXPECT_EQ(library.ReadAssemblyName(kSxfAssemblySheet, record, end), 4);
    EXPECT_TRUE(end);
    EXPECT_EQ(std::get<const tagSXFSHEETREC*>(record)->name, "sheet");
    EXPECT_EQ(library.ReadNextFeature(name, feature, end), 10);
    EXPECT_STREQ(name, "LINE");
    EXPECT_FALSE(end);
    // The end flag comes with the last member, not on a further call, so a caller must use the
    // feature before it tests the flag.
    EXPECT_EQ(library.ReadNextFeature(name, feature, end), 20);
    EXPECT_STREQ(name, "SFIG_LOCATE");
    EXPECT_EQ(std::get<tagSXFLOCATE>(feature->body).name, "A");
    EXPECT_TRUE(end);

    // Reading an assembly name also makes that assembly the current one, and the member calls that
    // follow read from it.
    EXPECT_EQ(library.ReadAssemblyName(kSxfAssemblySubfigure, record, end), 2);
    EXPECT_FALSE(end);
    EXPECT_EQ(std::get<const tagSXFSUBFIGUREREC*>(record)->name, "A");
    // The instance of A's line was left at 0, and 0 is a valid answer: only -1 means that there is
    // no feature.
    EXPECT_EQ(library.ReadNextFeature(name, feature, end), 0);
    EXPECT_DOUBLE_EQ(std::get<tagSXFLINE>(feature->body).x2, 2);
    EXPECT_TRUE(end);
    EXPECT_EQ(library.ReadAssemblyName(kSxfAssemblySubfigure, record, end), 3);
    EXPECT_TRUE(end);
    // B has no members, so the first call already gives -1 with the end flag set.
    EXPECT_EQ(library.ReadNextFeature(name, feature, end), -1);
    EXPECT_TRUE(end);

    library.Close();
    EXPECT_EQ(library.ReadAssemblyName(kSxfAssemblySheet, record, end), -1);
    EXPECT_TRUE(end);
}

// The sheet follows the line and so takes it as a member, while the layer after the sheet goes to
// the table.
constexpr const char* kSmallSfc =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
    "FILE_NAME('a.sfc','2024-1-1T0:0:0',('au'),('org'),'SCADEC_API_Ver3.30$$3.1','CAD X','');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
    "/*SXF\r\n#10 = line_feature('1','1','1','1','0.0','0.0','10.0','0.0')\r\nSXF*/\r\n"
    "/*SXF\r\n#20 = drawing_sheet_feature(\\'S\\','3','1','420','297')\r\nSXF*/\r\n"
    "/*SXF\r\n#30 = layer_feature(\\'L\\','1')\r\nSXF*/\r\n"
    "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

TEST(SxfLibrary, OpenParsesTheFormAndFillsTheHeader)
{
    CSxfLibrary library;
    tagSXFHEADER header;
    // Zero or more means opened and a negative value means failed; LastStatus gives the reason.
    // The notes pointer may be null.
    ASSERT_GE(library.Open(kSmallSfc, ESxfMode::Sfc, header, nullptr), 0);
    EXPECT_EQ(library.LastStatus(), ELoadStatus::Ok);
    EXPECT_EQ(header.author, "au");
    EXPECT_EQ(header.organisation, "org");
    EXPECT_EQ(header.version, "SCADEC_API_Ver3.30");
    EXPECT_EQ(header.comment, "CAD X");
    SxfAssemblyRecord record;
    bool end = false;
    EXPECT_GE(library.ReadAssemblyName(kSxfAssemblySheet, record, end), 0);
    EXPECT_EQ(std::get<const tagSXFSHEETREC*>(record)->name, "S");

    // Bytes of neither form do not open, and the model opened before is gone.
    for (const ESxfMode mode : {ESxfMode::Sfc, ESxfMode::P21}) {
        EXPECT_LT(library.Open("not a drawing", mode, header, nullptr), 0) << static_cast<int>(mode);
        EXPECT_NE(library.LastStatus(), ELoadStatus::Ok);
        // The sheet read above must not be found any more, so a caller cannot go on drawing the
        // previous file after a failed open.
        EXPECT_EQ(library.ReadAssemblyName(kSxfAssemblySheet, record, end), -1);
    }
}

}  // namespace
