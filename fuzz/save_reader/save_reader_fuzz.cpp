// libFuzzer target: the save container reader and the record mapping behind it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/serial/save_container.h"
#include "tests/support/sample_save.h"

// The first byte picks what the rest is: odd, a CBOR payload that gets a sound header (so
// inputs reach the CBOR reader and the mapping past the checksums); even, a whole file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::vector<std::uint8_t> bytes = (data[0] & 1) ? engine::serial::WrapSavePayload("Everything", rest)
                                                          : std::vector<std::uint8_t>(rest.begin(), rest.end());
    sample::Everything e;
    if (!engine::serial::LoadRecordFromBytes(bytes, e)) return 0;

    // The value-tree reader (the JSON variant's) must accept it too and find the same values.
    engine::serial::Json tree;
    sample::Everything viaTree;
    if (!engine::serial::DecodeSave(bytes, "Everything", tree)) std::abort();
    if (!engine::serial::MapRoot(tree, viaTree)) std::abort();

    // Whatever was accepted must save and read back to the same bytes.
    const auto again = engine::serial::SaveRecordToBytes(e);
    if (engine::serial::SaveRecordToBytes(viaTree) != again) std::abort();
    sample::Everything back;
    if (!engine::serial::LoadRecordFromBytes(again, back)) std::abort();
    if (engine::serial::SaveRecordToBytes(back) != again) std::abort();
    return 0;
}
