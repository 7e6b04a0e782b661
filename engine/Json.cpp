#include "engine/Json.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

struct JsonValue::Document {
    nlohmann::json tree;
    bool cut = false;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* error) {
    try {
        auto document = std::make_shared<Document>();
        // The parser itself keeps its nesting on the heap; what it hands over is kept shallow here. A container
        // opening at kMaxDepth is dropped (and whatever it holds with it), and the container it was opened in
        // becomes null when it closes, so the elements around it keep their places.
        bool dropped = false;
        auto bound = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using Event = nlohmann::json::parse_event_t;
            const bool opens = event == Event::array_start || event == Event::object_start;
            if (opens && depth >= kMaxDepth) {
                dropped = document->cut = true;
                return false;
            }
            const bool closes = event == Event::array_end || event == Event::object_end;
            if (closes && depth == kMaxDepth - 1 && dropped) {
                dropped = false;
                parsed = nullptr;
            }
            return true;
        };
        document->tree = nlohmann::json::parse(text, bound);
        const nlohmann::json* node = &document->tree;
        return JsonValue(std::move(document), node);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

bool JsonValue::nestingCut() const { return document_ && document_->cut; }

bool JsonValue::isArray() const { return node_ && node_->is_array(); }

JsonValue JsonValue::at(std::size_t i) const {
    if (!isArray() || i >= node_->size()) return {};
    return JsonValue(document_, &(*node_)[i]);
}

std::size_t JsonValue::size() const { return isArray() ? node_->size() : 0; }

namespace {
std::string numberText(const nlohmann::json& n) {
    if (n.is_number_unsigned()) return std::to_string(n.get<std::uint64_t>());
    if (n.is_number_integer()) return std::to_string(n.get<std::int64_t>());
    const double v = n.get<double>();
    if (v == 0) return "0";  // also for -0.0, so that every zero reads the same
    // The shortest fixed-point writing that reads back as the same double: 3.0 gives "3", 0.5 gives "0.5".
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) return n.dump();
    return std::string(buf, res.ptr);
}
}  // namespace

std::optional<std::string> JsonValue::asText() const {
    if (!node_) return std::nullopt;
    if (node_->is_string()) return node_->get<std::string>();
    if (node_->is_number()) return numberText(*node_);
    return node_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

float JsonValue::asFloat() const {
    if (!node_) return 0.0f;
    if (node_->is_number()) {
        // Beyond single precision a number is infinite, said outright rather than left to the conversion.
        const double v = node_->get<double>();
        if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
        if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }
    if (node_->is_string()) return parseDecimal(node_->get_ref<const std::string&>()).value_or(0.0f);
    return 0.0f;
}

bool JsonValue::equalsEmptyText() const { return node_ && node_->is_string() && node_->get_ref<const std::string&>().empty(); }

bool JsonValue::equalsZero() const { return equalsNumber(0.0); }

bool JsonValue::equalsNumber(double v) const { return node_ && node_->is_number() && node_->get<double>() == v; }

std::optional<float> parseDecimal(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);

    // Check the shape by hand: from_chars alone would accept "inf", "nan" and stop quietly at "12ab".
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    float value = 0.0f;
    const auto res = std::from_chars(text.data() + start, text.data() + text.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace engine
