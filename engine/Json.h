#pragma once
// The JSON reader the game sees: parsed text as nested arrays whose elements read as texts or numbers.
// Only the conversions the level data relies on are offered, and none of them throws.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonValue {
public:
    // An absent value: what reading past the end of an array gives.
    JsonValue() = default;

    // Arrays and objects nested deeper than this are not kept: each container at the last kept depth that held
    // one reads as null. Bad data never gets to exhaust the stack of whoever walks or writes the tree.
    static constexpr int kMaxDepth = 100;

    // The parsed text; none, with *error set to a one-line reason, when the text is not JSON.
    static std::optional<JsonValue> parse(std::string_view text, std::string* error = nullptr);
    // The text this value came from nested deeper than kMaxDepth somewhere, and was cut there.
    bool nestingCut() const;

    bool isAbsent() const { return node_ == nullptr; }
    bool isArray() const;

    // Element i; absent when i is past the end or this is not an array.
    JsonValue at(std::size_t i) const;
    // Number of elements; 0 for an absent value and for anything that is not an array.
    std::size_t size() const;

    // A JSON text gives its characters; a JSON number its value in decimal, whole values without a
    // fraction ("3" for 3 and for 3.0); true, false, null, arrays and objects give their compact JSON
    // writing ("true", "null", "[1,2]"); an absent value gives no text.
    std::optional<std::string> asText() const;
    // A JSON number gives its value (infinite beyond single-precision range); a JSON text is read by parseDecimal, 0 when it is not a number;
    // everything else, absent included, gives 0.
    float asFloat() const;
    // True only for a JSON text that is empty.
    bool equalsEmptyText() const;
    // True only for a JSON number whose value is 0; the text "0" is not the number 0.
    bool equalsZero() const;
    // True only for a JSON number equal to v; a text holding the same digits is not.
    bool equalsNumber(double v) const;

private:
    struct Document;
    JsonValue(std::shared_ptr<const Document> document, const nlohmann::json* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const Document> document_;  // keeps the parsed tree alive for every element taken from it
    const nlohmann::json* node_ = nullptr;
};

// A decimal number written as a whole text: optional white space, an optional sign, digits with an optional
// fraction, an optional exponent, optional white space. Anything else, a partial number such as "12ab"
// included, is not a number; neither is a value out of single-precision range.
std::optional<float> parseDecimal(std::string_view text);

}  // namespace engine
