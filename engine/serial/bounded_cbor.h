// CBOR to JSON-value decoding with caps on nesting, sizes and counts, for untrusted save data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::serial {

struct CborLimits {
    std::size_t max_depth = 64;                 // arrays/maps inside each other
    std::size_t max_string_bytes = 8u << 20;    // one text, key or byte string
    std::size_t max_container_items = 1u << 22; // declared or counted items of one array/map
    std::size_t max_values = 1u << 23;          // every value in the document
};

// Decodes exactly one CBOR item spanning all of `bytes` into `out`. On failure returns false
// and says why in `reason` ("nesting deeper than 64", "CBOR: unexpected end of input ..."),
// leaving `out` unspecified. Tags are refused. Never throws for bad input.
bool DecodeCborBounded(std::span<const std::uint8_t> bytes, nlohmann::json& out, std::string& reason,
                       const CborLimits& limits = {});

}  // namespace engine::serial
