// The Part 21 scanner: parameter kinds, complex instances, comments, forward and huge instance
// numbers, long lists, nesting bounds and the recovery from malformed instances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "readers/sxf/p21lexer.h"
#include "tests/casename.h"

namespace {

// Gives parameter i, counted from 0, of the first record of an instance. The number must be
// present in the index and i within the record's parameter list.
const tagP21VALUE& FirstParam(const CP21Index& index, uint64_t number, size_t i = 0)
{
    const tagP21INSTANCE* instance = index.Find(number);
    EXPECT_NE(instance, nullptr);
    return index.Params(index.Records(*instance)[0])[i];
}

// One parameter and what the scanner must make of it. For a Ref row, number holds the instance
// number. A null text means the text is not compared, while an empty one is compared and must be
// empty.
struct tagVALUECASE {
    const char* name;
    const char* param;
    EP21Type type;
    double number;
    const char* text;
};

class P21Value : public testing::TestWithParam<tagVALUECASE> {};

TEST_P(P21Value, Kind)
{
    const tagVALUECASE& c = GetParam();
    // The parameter is wrapped in a complete instance with the section end after it, so any note
    // comes from the parameter itself.
    std::string data = std::string("#7=E(") + c.param + ");\nENDSEC;";
    CP21Index index;
    tagLOADNOTES notes;
    index.BuildData(data, &notes);
    ASSERT_EQ(index.Instances().size(), 1u) << c.param;
    EXPECT_TRUE(notes.notes.empty());
    const tagP21VALUE& value = FirstParam(index, 7);
    EXPECT_EQ(value.type, c.type);
    // References have an integer field of their own, as a double could not hold each 64-bit
    // instance number exactly.
    if (c.type == EP21Type::Ref) {
        EXPECT_EQ(value.ref, static_cast<uint64_t>(c.number));
    } else if (c.type == EP21Type::Integer || c.type == EP21Type::Real) {
        EXPECT_EQ(value.number, c.number);
    }
    if (c.text) {
        EXPECT_EQ(value.text, c.text);
    }
}

const tagVALUECASE kValues[] = {
    {"unset", "$", EP21Type::Unset, 0, nullptr},
    {"derived", "*", EP21Type::Derived, 0, nullptr},
    {"integer", "-42", EP21Type::Integer, -42, nullptr},
    {"plus", "+3", EP21Type::Integer, 3, nullptr},
    {"real", "0.250000", EP21Type::Real, 0.25, nullptr},
    {"trailing_point", "1.", EP21Type::Real, 1, nullptr},
    {"exponent", "-2.5E-2", EP21Type::Real, -0.025, nullptr},
    {"out_of_range", "1.0E999", EP21Type::Real, INFINITY, nullptr},
    {"string", "'a''b;)c'", EP21Type::String, 0, "a''b;)c"},
    {"escaped", "'\\X2\\62C55F53\\X0\\'", EP21Type::String, 0, "\\X2\\62C55F53\\X0\\"},
    {"empty_string", "''", EP21Type::String, 0, ""},
    {"enum", ".T.", EP21Type::Enum, 0, "T"},
    {"long_enum", ".CARTESIAN.", EP21Type::Enum, 0, "CARTESIAN"},
    {"ref", "#510", EP21Type::Ref, 510, nullptr},
    {"binary", "\"0FF\"", EP21Type::Binary, 0, "0FF"},
    {"typed", "POSITIVE_LENGTH_MEASURE(0.13)", EP21Type::Typed, 0, "POSITIVE_LENGTH_MEASURE"},
    {"list", "(#1,#2)", EP21Type::List, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(P21Lexer, P21Value, testing::ValuesIn(kValues), FCaseName());

TEST(P21Lexer, NestedListsAndTypedValues)
{
    CP21Index index;
    // The second parameter is a list of two lists, one of them empty; the third is a typed value
    // that holds typed values. Passing null for the notes is allowed.
    index.BuildData("#1=S(' ',((1,2),()),BOX(BOX_HEIGHT(7.),BOX_WIDTH(5.6)));", nullptr);
    const tagP21VALUE& lists = FirstParam(index, 1, 1);
    ASSERT_EQ(lists.type, EP21Type::List);
    auto outer = index.Children(lists);
    ASSERT_EQ(outer.size(), 2u);
    auto inner = index.Children(outer[0]);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[1].number, 2);
    // An empty list still takes its place among the children of the outer list; it just has none
    // of its own.
    EXPECT_EQ(index.Children(outer[1]).size(), 0u);
    // The arguments of a typed value are reached through Children, in the same way as the items of
    // a list.
    auto box = index.Children(FirstParam(index, 1, 2));
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box[1].text, "BOX_WIDTH");
    EXPECT_EQ(index.Children(box[1])[0].number, 5.6);
}

TEST(P21Lexer, ComplexInstanceOverLinesWithComments)
{
    // The comment holds a semicolon and a closing bracket that must not end the instance. The
    // second instance has spaces around each token.
    const char* data = "#230=(\r\nANNOTATION_CURVE_OCCURRENCE()\r\n/* a comment ; ) */ REPRESENTATION_ITEM(' ')\r\n"
                       "STYLED_ITEM((#220),#200)\r\n);\r\n#240 = LINE ( ' ' , #1 , #2 ) ;";
    CP21Index index;
    index.BuildData(data, nullptr);
    const tagP21INSTANCE* occurrence = index.Find(230);
    ASSERT_NE(occurrence, nullptr);
    EXPECT_TRUE(occurrence->complex);
    ASSERT_EQ(index.Records(*occurrence).size(), 3u);
    // SimpleRecord gives null for a complex instance, so callers have to look its records up by
    // keyword.
    EXPECT_EQ(index.SimpleRecord(*occurrence), nullptr);
    // The keyword is asked for in lower case and found in upper case, so the lookup ignores case.
    const tagP21RECORD* styled = index.FindRecord(*occurrence, "styled_item");
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(index.Params(*styled)[1].ref, 200u);
    EXPECT_TRUE(index.HasRecord(*occurrence, "ANNOTATION_CURVE_OCCURRENCE"));
    const tagP21INSTANCE* line = index.Find(240);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(index.SimpleRecord(*line), nullptr);
    EXPECT_EQ(index.Params(*index.SimpleRecord(*line)).size(), 3u);
}

TEST(P21Lexer, NumbersOutOfOrderAndHuge)
{
    CP21Index index;
    // The largest number is 2^64 - 1, the last one that fits an unsigned 64-bit integer. #510
    // refers to #460 before that is defined, so references can be resolved only after the whole
    // section has been read.
    index.BuildData("#510=P(#460);#18446744073709551615=Q();#460=R(#510);#2=S();", nullptr);
    ASSERT_EQ(index.Instances().size(), 4u);
    // Instances are sorted by number whatever their order in the file; the parser tests for layer
    // order build on this.
    EXPECT_EQ(index.Instances()[0].number, 2u);
    EXPECT_EQ(index.Instances()[3].number, 18446744073709551615u);
    const tagP21INSTANCE* forward = index.Resolve(FirstParam(index, 510));
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->number, 460u);
    EXPECT_EQ(index.Find(3), nullptr);
}

// Dense numbers are looked up through a table, sparse ones by search: both find the same.
TEST(P21Lexer, LookupByNumber)
{
    // The second row's #9000000000 does not fit in 32 bits and lies far from its neighbours, so it
    // forces the sparse case. The absent numbers cover zero, gaps, direct neighbours and values
    // past the end.
    const struct {
        const char* data;
        std::vector<uint64_t> present, absent;
    } cases[] = {
        {"#10=A();#20=B();#30=C();", {10, 20, 30}, {0, 5, 11, 31, 1000000}},
        {"#10=A();#9000000000=B();#30=C();", {10, 30, 9000000000}, {0, 20, 31, 8999999999, 9000000001}},
    };
    for (const auto& c : cases) {
        CP21Index index;
        index.BuildData(c.data, nullptr);
        for (uint64_t n : c.present) {
            ASSERT_NE(index.Find(n), nullptr) << n;
            EXPECT_EQ(index.Find(n)->number, n);
        }
        for (uint64_t n : c.absent)
            EXPECT_EQ(index.Find(n), nullptr) << n;
    }
}

TEST(P21Lexer, LongListOnOneLine)
{
    std::string data = "#9=PRESENTATION_LAYER_ASSIGNMENT('L',' ',(";
    for (int i = 1; i <= 5000; ++i)
        data += (i > 1 ? ",#" : "#") + std::to_string(i * 10);
    data += "));";
    CP21Index index;
    index.BuildData(data, nullptr);
    // Item n counts from 1 and refers to #n*10, so the last of the 5000 items is #50000.
    auto items = index.Children(FirstParam(index, 9, 2));
    ASSERT_EQ(items.size(), 5000u);
    EXPECT_EQ(items[4999].ref, 50000u);
}

struct tagBADCASE {
    const char* name;
    const char* bad;  // one instance that must be skipped
    long notes;
};

class P21Malformed : public testing::TestWithParam<tagBADCASE> {};

// The bad instance is dropped with a note; the instances around it survive.
TEST_P(P21Malformed, Skipped)
{
    const tagBADCASE& c = GetParam();
    // The bad text stands between two good instances. #3 holds a semicolon inside a string, so a
    // scan that resumed at the wrong place would show up there.
    std::string data = std::string("#1=A(1);\n") + c.bad + "\n#3=C('x;y');\nENDSEC;";
    CP21Index index;
    tagLOADNOTES notes;
    index.BuildData(data, &notes);
    EXPECT_NE(index.Find(1), nullptr);
    EXPECT_NE(index.Find(3), nullptr) << c.bad;
    // Nothing of a bad instance is kept, not even the parameters read before the error.
    EXPECT_EQ(index.Find(2), nullptr);
    EXPECT_EQ(notes.Count("sxf: p21 malformed instance"), c.notes);
    // A malformed instance does not make the data incomplete: that depends on reaching ENDSEC.
    EXPECT_TRUE(index.IsComplete());
}

// Each row must give one note, so recovery may not report the same instance twice. number_overflow
// has 20 digits and exceeds 18446744073709551615. deep_nesting is balanced and refused for its
// depth alone, which bounds the nesting the scanner accepts.
const tagBADCASE kMalformed[] = {
    {"no_semicolon_before_next", "#2=B(1) #4=D();", 1},
    {"missing_paren", "#2=B(1,;", 1},
    {"bad_number", "#2=B(1.2.3);", 1},
    {"no_number", "#=B();", 1},
    {"number_overflow", "#99999999999999999999=B();", 1},
    {"no_equals", "#2 B();", 1},
    {"garbage", "hello world;", 1},
    {"empty_enum", "#2=B(..);", 1},
    {"string_with_semicolon", "#2=B('a;b' 'c');", 1},
    {"deep_nesting", "#2=B((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))));", 1},
};

INSTANTIATE_TEST_SUITE_P(P21Lexer, P21Malformed, testing::ValuesIn(kMalformed), FCaseName());

TEST(P21Lexer, RepeatedNumberKeepsTheFirst)
{
    CP21Index index;
    tagLOADNOTES notes;
    index.BuildData("#5=FIRST();#5=SECOND();", &notes);
    ASSERT_EQ(index.Instances().size(), 1u);
    EXPECT_EQ(index.Records(index.Instances()[0])[0].keyword, "FIRST");
    // The second definition is dropped, but not silently: it leaves a note of its own kind.
    EXPECT_EQ(notes.Count("sxf: p21 repeated instance number"), 1);
}

// Scanning stops at ENDSEC, so #2 after it is not indexed. Data that ends before ENDSEC keeps the
// instances already closed and is marked incomplete; an unclosed string or comment runs to the end
// and gives none.
TEST(P21Lexer, SectionEnds)
{
    const struct {
        const char* data;
        size_t instances;
        bool complete;
    } cases[] = {
        {"#1=A();ENDSEC;#2=B();", 1, true},
        {"#1=A();\n#2=B(", 1, false},
        {"#1=A('unterminated);", 0, false},
        {"", 0, false},
        {"/* open comment", 0, false},
    };
    for (const auto& c : cases) {
        CP21Index index;
        index.BuildData(c.data, nullptr);
        EXPECT_EQ(index.Instances().size(), c.instances) << c.data;
        EXPECT_EQ(index.IsComplete(), c.complete) << c.data;
    }
}

}  // namespace
