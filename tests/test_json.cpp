// The JSON conversions the level data relies on, at their edges.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Json.h"

using engine::JsonValue;

namespace {

// One row of the conversion table: a JSON array, the element to read, and what each of the four
// readings must give. All four are checked on every row, so a value with no numeric meaning still
// states 0 in number. The name becomes part of the test's name, so it must be unique and hold only
// letters and digits.
struct ConversionCase {
    const char* name;
    const char* document;  // an array; the case reads its element at index
    std::size_t index;
    // No value means the element is absent, which differs from "" (a text that is there but empty)
    // and from a JSON null, which reads as "null".
    std::optional<std::string> text;
    float number;
    bool emptyText;
    // True for a JSON number equal to zero only: the text "0" also reads as 0.0f, yet is false
    // here.
    bool zero;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConversionCase; without it a failure would print the row's raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class JsonConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(JsonConversion, ElementReadsAsExpected) {
    const ConversionCase& c = GetParam();
    std::string error;
    const std::optional<JsonValue> doc = JsonValue::parse(c.document, &error);
    // Stops the test here on a failed parse, since the next line dereferences the optional.
    ASSERT_TRUE(doc) << error;
    const JsonValue v = doc->at(c.index);
    EXPECT_EQ(v.asText(), c.text);
    // This comparison takes -0.0f and 0.0f as equal, so for "[-0.0]" only the text check shows
    // that the sign is dropped.
    EXPECT_FLOAT_EQ(v.asFloat(), c.number);
    EXPECT_EQ(v.equalsEmptyText(), c.emptyText);
    EXPECT_EQ(v.equalsZero(), c.zero);
}

// Text rows show that the whole text must be a number, apart from space around it: " 42 " reads as
// 42 but "12ab" as 0, not 12. asText still returns the text unchanged, spaces included.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonConversion,
    testing::Values(
        ConversionCase{"Integer", "[3]", 0, "3", 3.0f, false, false},
        ConversionCase{"WholeFloatHasNoFraction", "[3.0]", 0, "3", 3.0f, false, false},
        ConversionCase{"Fraction", "[2.5]", 0, "2.5", 2.5f, false, false},
        ConversionCase{"Negative", "[-7]", 0, "-7", -7.0f, false, false},
        ConversionCase{"LargeWholeFloatInDecimal", "[1e20]", 0, "100000000000000000000", 1e20f, false, false},
        ConversionCase{"NumberZero", "[0]", 0, "0", 0.0f, false, true},
        ConversionCase{"FloatZero", "[0.0]", 0, "0", 0.0f, false, true},
        ConversionCase{"NegativeZero", "[-0.0]", 0, "0", 0.0f, false, true},
        ConversionCase{"TextZeroIsNotNumberZero", "[\"0\"]", 0, "0", 0.0f, false, false},
        ConversionCase{"EmptyText", "[\"\"]", 0, "", 0.0f, true, false},
        ConversionCase{"TextInteger", "[\"100\"]", 0, "100", 100.0f, false, false},
        ConversionCase{"TextFraction", "[\"-12.5\"]", 0, "-12.5", -12.5f, false, false},
        ConversionCase{"TextExponent", "[\"1e2\"]", 0, "1e2", 100.0f, false, false},
        ConversionCase{"TextWithSurroundingSpace", "[\" 42 \"]", 0, " 42 ", 42.0f, false, false},
        ConversionCase{"TextPartialNumberReadsZero", "[\"12ab\"]", 0, "12ab", 0.0f, false, false},
        ConversionCase{"TextNotANumber", "[\"abc\"]", 0, "abc", 0.0f, false, false},
        ConversionCase{"TextInfinityIsNotANumber", "[\"inf\"]", 0, "inf", 0.0f, false, false},
        ConversionCase{"TextOnlySpace", "[\" \"]", 0, " ", 0.0f, false, false},
        ConversionCase{"PastTheEndIsAbsent", "[1]", 1, std::nullopt, 0.0f, false, false},
        ConversionCase{"EmptyArrayIsAbsent", "[]", 0, std::nullopt, 0.0f, false, false},
        ConversionCase{"ArrayWritesAsJson", "[[1, 2]]", 0, "[1,2]", 0.0f, false, false},
        ConversionCase{"TrueWritesAsJson", "[true]", 0, "true", 0.0f, false, false},
        ConversionCase{"NullWritesAsJson", "[null]", 0, "null", 0.0f, false, false}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(JsonValue, CountsAndAbsenceChainThroughNonArrays) {
    const std::optional<JsonValue> doc = JsonValue::parse("[[1,2,3], 5, \"abc\", {\"a\": 1}]");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->isArray());
    EXPECT_EQ(doc->size(), 4u);
    EXPECT_EQ(doc->at(0).size(), 3u);
    EXPECT_TRUE(doc->at(0).isArray());
    // A number, a text and an object have no elements, and reading into them gives absent values.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(doc->at(i).isArray());
        EXPECT_EQ(doc->at(i).size(), 0u);
        EXPECT_TRUE(doc->at(i).at(0).isAbsent());
    }
    // Index 9 is past the four elements, so both further reads start from an absent value.
    const JsonValue absent = doc->at(9).at(0).at(0);
    EXPECT_TRUE(absent.isAbsent());
    EXPECT_EQ(absent.size(), 0u);
    EXPECT_FALSE(absent.isArray());
    EXPECT_TRUE(JsonValue().isAbsent());
}

TEST(JsonValue, ElementsOutliveTheDocumentTheyCameFrom) {
    JsonValue inner;
    {
        const std::optional<JsonValue> doc = JsonValue::parse("[[\"kept\"]]");
        ASSERT_TRUE(doc);
        // The document is destroyed at the end of this block, so inner must keep its elements
        // alive by itself; a bare pointer into doc would dangle at the check below.
        inner = doc->at(0);
    }
    EXPECT_EQ(inner.at(0).asText(), "kept");
}

class JsonParseFailure : public testing::TestWithParam<const char*> {};

TEST_P(JsonParseFailure, GivesNoValueAndAReason) {
    std::string error;
    std::optional<JsonValue> doc;
    // Bad input must come back as an empty optional with a reason, never as an exception.
    ASSERT_NO_THROW(doc = JsonValue::parse(GetParam(), &error));
    EXPECT_FALSE(doc);
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonParseFailure,
                         testing::Values("", "[1,", "[1] x", "[01]", "[\"unterminated]", "not json", "[\"\xff\"]"));

TEST(JsonValue, NumbersBeyondSinglePrecisionReadAsInfinity) {
    const std::optional<JsonValue> doc = JsonValue::parse("[1e300, -1e300, \"1e300\"]");
    ASSERT_TRUE(doc);
    // 1e300 fits a double but is far above the largest float, about 3.4e38.
    EXPECT_EQ(doc->at(0).asFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(doc->at(1).asFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(doc->at(2).asFloat(), 0.0f);  // as a text it is no single-precision number at all
}

// Arrays inside one another, the innermost empty: nested(2) is "[[]]".
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(JsonValue, NestingIsKeptUpToTheBoundAndCutPastIt) {
    const std::optional<JsonValue> atBound = JsonValue::parse(nested(JsonValue::kMaxDepth));
    ASSERT_TRUE(atBound);
    EXPECT_FALSE(atBound->nestingCut());
    EXPECT_EQ(atBound->asText(), nested(JsonValue::kMaxDepth));

    const std::optional<JsonValue> past = JsonValue::parse(nested(JsonValue::kMaxDepth + 1));
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->nestingCut());
    // The array at the deepest allowed level becomes null when it holds another. Were the bound 3,
    // "[[[]]]" would stay whole and "[[[[]]]]" would become "[[null]]".
    const std::string open(JsonValue::kMaxDepth - 1, '['), close(JsonValue::kMaxDepth - 1, ']');
    EXPECT_EQ(past->asText(), open + "null" + close);
}

TEST(JsonValue, ATextNestedFarTooDeepKeepsTheElementsAroundTheCut) {
    // One over-deep array stands directly in the list and one inside an object, so the cut is
    // tried through both kinds of container.
    const std::optional<JsonValue> doc = JsonValue::parse("[[1,2]," + nested(200000) + ",{\"a\":" + nested(200000) + "},[3]]");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->nestingCut());
    ASSERT_EQ(doc->size(), 4u);
    EXPECT_EQ(doc->at(0).asText(), "[1,2]");
    EXPECT_EQ(doc->at(3).asText(), "[3]");
    EXPECT_NE(doc->at(1).asText()->find("null"), std::string::npos);
    EXPECT_NE(doc->at(2).asText()->find("null"), std::string::npos);
    EXPECT_EQ(doc->at(3).at(0).asFloat(), 3.0f);
}

TEST(JsonValue, CarriageReturnIsWhiteSpace) {
    // The carriage return follows the closing bracket, as when text with CRLF line ends is split
    // at the line feed; other trailing text, such as "[1] x", fails to parse.
    const std::optional<JsonValue> doc = JsonValue::parse("[[1,2],[3]]\r");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->size(), 2u);
}

}  // namespace
