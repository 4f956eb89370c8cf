/*
 * Decodes CBOR into a JSON tree while holding its size, depth and text lengths to the caller's
 * limits. The nlohmann parser calls the builder for each value it reads; values go through
 * `Place`, which counts them and puts them in the innermost open container. A callback that
 * returns false stops the parse, and the builder's reason is then handed to the caller.
 */
#include "engine/serial/bounded_cbor.h"

#include <exception>
#include <vector>

namespace engine::serial {
namespace {

using Json = nlohmann::json;

// Builds the value tree itself (rather than nlohmann's own builder) so every step can be
// checked against the caps before anything grows.
class BoundedBuilder {
public:
    // Both are kept by reference, so they must outlive the builder.
    BoundedBuilder(Json& root, const CborLimits& limits) : root_(root), limits_(limits) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
    bool string(Json::string_t& s) {
        if (!CheckString(s.size())) return false;
        return Add(Json(std::move(s)));
    }
    bool binary(Json::binary_t& b) {
        if (!CheckString(b.size())) return false;
        return Add(Json::binary(std::move(b)));
    }
    bool start_object(std::size_t n) { return Open(Json::object(), n); }
    bool key(Json::string_t& k) {
        if (!CheckString(k.size())) return false;
        // Kept until the value arrives. A nested map may overwrite it freely, since the map's own
        // slot was taken when it was opened.
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t n) { return Open(Json::array(), n); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // A reason already set by a limit is kept.
        if (reason_.empty()) reason_ = std::string("CBOR: ") + e.what();
        return false;
    }

    const std::string& reason() const { return reason_; }

private:
    struct Open_ {
        // Points into the tree. It stays good because only the innermost container grows, so a
        // parent's array cannot move its elements while a child is open.
        Json* value;
        std::size_t items;
    };

    bool Fail(std::string why) {
        reason_ = std::move(why);
        return false;
    }

    bool CheckString(std::size_t n) {
        if (n > limits_.max_string_bytes)
            return Fail("text of " + std::to_string(n) + " bytes is over the limit of " +
                        std::to_string(limits_.max_string_bytes));
        return true;
    }

    Json* Place(Json&& v) {
        // Containers count as values as well: `[1, 2]` makes three.
        if (++values_ > limits_.max_values) {
            Fail("more than " + std::to_string(limits_.max_values) + " values");
            return nullptr;
        }
        // Nothing is open, so this is the outermost value.
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        auto& top = stack_.back();
        // Counts entries as read, so a repeated key counts twice though the map holds it once.
        if (++top.items > limits_.max_container_items) {
            Fail("a list or map holds more than " + std::to_string(limits_.max_container_items) + " items");
            return nullptr;
        }
        if (top.value->is_array()) {
            auto& arr = top.value->get_ref<Json::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        auto& obj = top.value->get_ref<Json::object_t&>();
        // A repeated key finds its old slot, and the last value wins.
        auto& slot = obj[key_];
        slot = std::move(v);
        return &slot;
    }

    bool Add(Json&& v) { return Place(std::move(v)) != nullptr; }

    bool Open(Json&& v, std::size_t declared) {
        // Only containers add depth: with a limit of 2, `[[1]]` passes and `[[[1]]]` fails at its
        // third bracket.
        if (stack_.size() >= limits_.max_depth)
            return Fail("nesting deeper than " + std::to_string(limits_.max_depth));
        // The parser passes -1 when the length is not declared; `Place` then catches the excess
        // item by item.
        if (declared != static_cast<std::size_t>(-1) && declared > limits_.max_container_items)
            return Fail("a list or map declares " + std::to_string(declared) + " items, over the limit of " +
                        std::to_string(limits_.max_container_items));
        // Placed before it is pushed, so that it counts as an item of its parent and not of
        // itself.
        Json* placed = Place(std::move(v));
        if (!placed) return false;
        stack_.push_back({placed, 0});
        return true;
    }

    bool Close() {
        // The stack cannot be empty here: a container that failed to open has already stopped the
        // parse.
        stack_.pop_back();
        return true;
    }

    Json& root_;
    const CborLimits& limits_;
    std::vector<Open_> stack_;
    std::string key_;
    std::string reason_;
    std::size_t values_ = 0;
};

}  // namespace

bool DecodeCborBounded(std::span<const std::uint8_t> bytes, Json& out, std::string& reason,
                       const CborLimits& limits) {
    // Clears any earlier value. After a false return `out` may hold the part built so far, so go
    // by the result; `reason` is set only on failure.
    out = nullptr;
    if (bytes.empty()) {
        reason = "CBOR: no data";
        return false;
    }
    BoundedBuilder builder(out, limits);
    bool ok = false;
    try {
        // Strict means that bytes left over after the first complete value are an error.
        ok = Json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &builder, Json::input_format_t::cbor,
                             /*strict=*/true);
    } catch (const std::exception& e) {
        reason = std::string("CBOR: ") + e.what();
        return false;
    }
    if (!ok) {
        reason = builder.reason().empty() ? "CBOR: malformed data" : builder.reason();
        return false;
    }
    return true;
}

}  // namespace engine::serial
