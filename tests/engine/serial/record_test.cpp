/*
 * Checks that records survive saving and loading as CBOR bytes and as JSON, and that bad input is
 * refused with a reason naming the member. Values go out through SaveRecordToBytes or ToJson and
 * come back through LoadRecordFromBytes, FromJson, MapRoot or ReadPayload. Saved bytes often serve
 * as the measure of equality: a record is loaded, saved again and compared byte for byte, which
 * works only if unordered collections are written in sorted order. Most refusals go through
 * ReadError, which runs two readers on one input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/save_container.h"
#include "support/sample_save.h"

using engine::serial::Json;
using engine::serial::LoadRecordFromBytes;
using engine::serial::SaveRecordToBytes;

namespace {

// Small member types put the range limits within easy reach: 300 is too large for small, -1 is too
// low for count, and 999 fails inside list, where the reason must also give the index.
struct Narrow {
    std::int8_t small = 0;
    std::uint16_t count = 0;
    float ratio = 0;
    std::vector<std::int8_t> list;
    SHELTER_RECORD(Narrow, small, count, ratio, list)
};

// The reason a value is refused, through both readers: the value tree (JSON variant) and the
// streamed CBOR reader (binary saves). They must agree.
template <class T>
std::string ReadError(const Json& j) {
    T viaTree;
    const auto tree = engine::serial::MapRoot(j, viaTree);
    T viaStream;
    const auto stream = engine::serial::ReadPayload(Json::to_cbor(j), viaStream);
    // A disagreement fails the test but does not stop it, so the tree reader's reason still goes
    // back to the caller. The whole text is compared, beyond the prefix that some callers check.
    EXPECT_EQ(tree.reason, stream.reason) << j.dump();
    return tree ? "" : tree.reason;
}

// A record that holds its own kind inside an unordered map: its keys are sorted at every depth
// while the depths above are still being written.
struct Branch {
    std::unordered_set<std::int32_t> marks;
    std::unordered_map<std::int32_t, std::vector<Branch>> kids;
    SHELTER_RECORD(Branch, marks, kids)
};

// Builds the same content in either insertion order, so differing output points to ordering. Key 7
// gets one kid with marks 700 to 729, one leaf under 0 and two under 1, each leaf marked 7 and
// 1007.
Branch MakeTree(bool reversed) {
    Branch root;
    for (int k = 0; k < 40; ++k) {
        const int key = reversed ? 39 - k : k;
        Branch kid;
        for (int m = 0; m < 30; ++m) kid.marks.insert(reversed ? key * 100 + 29 - m : key * 100 + m);
        Branch leaf;
        leaf.marks = {key, key + 1000};
        if (reversed) {
            kid.kids[1] = {leaf, leaf};
            kid.kids[0] = {leaf};
        } else {
            kid.kids[0] = {leaf};
            kid.kids[1] = {leaf, leaf};
        }
        root.kids[key].push_back(kid);
    }
    return root;
}

}  // namespace

TEST(SerialRecord, EveryKindRoundTripsThroughCborAndJson) {
    const auto original = sample::MakeEverything();
    const auto bytes = SaveRecordToBytes(original);
    sample::Everything back;
    ASSERT_TRUE(LoadRecordFromBytes(bytes, back)) << LoadRecordFromBytes(bytes, back).reason;

    EXPECT_EQ(back.i8, -128);
    EXPECT_EQ(back.i64, original.i64);
    EXPECT_EQ(back.u64, original.u64);
    // Compares bits, since == would take -0.0 for 0.0.
    EXPECT_EQ(std::memcmp(&back.f, &original.f, sizeof(float)), 0);
    EXPECT_EQ(back.d, original.d);
    EXPECT_EQ(back.text, original.text);
    EXPECT_EQ(back.kind, sample::Kind::Far);
    EXPECT_EQ(back.small, sample::SmallB);
    EXPECT_EQ(back.saved, original.saved);
    EXPECT_EQ(back.flags, original.flags);
    EXPECT_EQ(back.byId, original.byId);
    EXPECT_EQ(back.byName, original.byName);
    EXPECT_EQ(back.byKind, original.byKind);
    EXPECT_EQ(back.unlocked, original.unlocked);
    ASSERT_EQ(back.rooms.size(), 2u);
    EXPECT_EQ(back.rooms[0].workers[1].hunger, 3.4028235e38f);
    EXPECT_EQ(back.rooms[0].workers[0].name, "李雷");
    ASSERT_TRUE(back.rooms[0].note.has_value());  // "" stays "", not null
    EXPECT_EQ(*back.rooms[0].note, "");
    EXPECT_FALSE(back.rooms[1].note.has_value());
    ASSERT_TRUE(back.maybeList.has_value());  // [] stays [], not null
    EXPECT_TRUE(back.maybeList->empty());
    EXPECT_FALSE(back.maybeText.has_value());
    ASSERT_TRUE(back.leader);
    EXPECT_EQ(back.leader->name, "队长");

    // A re-save of what was read gives the very same bytes.
    EXPECT_EQ(SaveRecordToBytes(back), bytes);

    // The JSON text form carries the same values exactly.
    sample::Everything fromText;
    // Goes through dump and parse so that the text itself is tested; the saved bytes then stand in
    // for a member-by-member comparison.
    engine::serial::FromJson(Json::parse(engine::serial::ToJson(original).dump()), fromText);
    EXPECT_EQ(SaveRecordToBytes(fromText), bytes);
}

TEST(SerialRecord, MapsAreWrittenInAscendingKeyOrderWhateverTheirInsertionOrder) {
    sample::Everything a;
    sample::Everything b;
    for (int i = 0; i < 200; ++i) a.byName["k" + std::to_string(i)] = i;
    for (int i = 199; i >= 0; --i) b.byName["k" + std::to_string(i)] = i;
    // Another bucket count can change the iteration order even for equal content, so the writer
    // has to even this out as well as the reversed insertion.
    b.byName.rehash(1024);
    EXPECT_EQ(SaveRecordToBytes(a), SaveRecordToBytes(b));

    // Integer keys come out as [key, value] pairs, since JSON object names are strings. -1 must
    // come first: the order is numeric.
    a.byId = {{3, 1}, {-1, 2}, {2, 3}};
    const auto j = engine::serial::ToJson(a)["byId"];
    EXPECT_EQ(j, Json::parse("[[-1,2.0],[2,3.0],[3,1.0]]"));
}

TEST(SerialRecord, NestedUnorderedCollectionsAreSortedAtEveryDepthAndSavedAgainAlike) {
    const Branch forward = MakeTree(false);
    const auto bytes = SaveRecordToBytes(forward);
    EXPECT_EQ(SaveRecordToBytes(MakeTree(true)), bytes);
    EXPECT_EQ(engine::serial::ToJson(MakeTree(true)), engine::serial::ToJson(forward));

    // A smaller state saved after a larger one holds only its own entries.
    Branch small;
    small.kids[5].emplace_back().marks = {2, 1};
    // Entries carried over from the 40-key saves above would appear here as extra keys or marks.
    const auto smallBytes = SaveRecordToBytes(small);
    Branch back;
    ASSERT_TRUE(LoadRecordFromBytes(smallBytes, back));
    ASSERT_EQ(back.kids.size(), 1u);
    // operator[] adds a missing key with an empty vector, so this size check also proves that key
    // 5 came back before [0] is used.
    ASSERT_EQ(back.kids[5].size(), 1u);
    EXPECT_EQ(back.kids[5][0].marks, (std::unordered_set<std::int32_t>{1, 2}));
    EXPECT_EQ(engine::serial::ToJson(small)["kids"], Json::parse(R"([[5, [{"kids": [], "marks": [1, 2]}]]])"));

    Branch whole;
    ASSERT_TRUE(LoadRecordFromBytes(bytes, whole));
    EXPECT_EQ(SaveRecordToBytes(whole), bytes);
    EXPECT_EQ(whole.kids.size(), 40u);
    EXPECT_EQ(whole.kids[7][0].kids[1].size(), 2u);
}

TEST(SerialRecord, MissingMembersKeepDefaultsAndUnknownOnesAreSkipped) {
    sample::Everything e;
    ASSERT_TRUE(engine::serial::MapRoot(Json::parse(R"({"i32": 5, "fromANewerBuild": {"x": [1]}})"), e));
    EXPECT_EQ(e.i32, 5);
    EXPECT_EQ(e.addedLater, 42);
    EXPECT_FALSE(e.leader);
}

TEST(SerialRecord, MismatchesNameTheMemberAndNeverCutValues) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"small": 300})", "Narrow.small: 300 is out of range for int8"},
        {R"({"small": -129})", "Narrow.small: -129 is out of range for int8"},
        {R"({"count": -1})", "Narrow.count: -1 is out of range for uint16"},
        {R"({"count": 1.5})", "Narrow.count: expected integer, got number"},
        {R"({"small": "7"})", "Narrow.small: expected integer, got string"},
        {R"({"ratio": 1e300})", "Narrow.ratio: "},
        {R"({"list": [1, 2, 999]})", "Narrow.list[2]: 999 is out of range for int8"},
        {R"({"list": {"a": 1}})", "Narrow.list: expected array, got object"},
        {R"([1, 2])", "Narrow: expected object, got array"},
    };
    for (const auto& c : cases) {
        const auto why = ReadError<Narrow>(Json::parse(c.json));
        // rfind from position 0 can match only at the start, so this is a prefix test. It lets the
        // ratio case, where 1e300 exceeds the float range, leave the rest of its reason open.
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.json << " gave: " << why;
    }
    // The limits themselves are accepted, as is an integer for a float member.
    EXPECT_EQ(ReadError<Narrow>(Json::parse(R"({"small": -128, "count": 65535, "ratio": 2})")), "");
}

TEST(SerialRecord, KeyedCollectionsRefuseDuplicatesAndBadPairs) {
    auto why = [&](const char* json) { return ReadError<sample::Everything>(Json::parse(json)); };
    EXPECT_EQ(why(R"({"byId": [[1, 2.0], [1, 3.0]]})"), "Everything.byId[1]: duplicate map key");
    // The bracket holds the position in the array, not the key: a lone entry with key 1 is
    // reported as [0]. The string-keyed byName gives the quoted key instead.
    EXPECT_EQ(why(R"({"byId": [[1]]})"), "Everything.byId[0]: expected a [key, value] pair");
    EXPECT_EQ(why(R"({"unlocked": [1, 1]})"), "Everything.unlocked[1]: duplicate set element");
    EXPECT_EQ(why(R"({"byName": {"a": "x"}})"), "Everything.byName[\"a\"]: expected integer, got string");
    EXPECT_EQ(why(R"({"rooms": [{}, {"workers": [{"id": true}]}]})"),
              "Everything.rooms[1].workers[0].id: expected integer, got boolean");
}

TEST(SerialRecord, StreamedBytesAreExactlyTheValueTreesCbor) {
    auto e = sample::MakeEverything();
    for (double d : {0.0, -0.0, 1e-310, 1e300, -1.5, 3.4028234663852886e38, 3.4028235677973366e38,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()}) {
        e.d = d;
        e.f = static_cast<float>(d);
        const auto streamed = SaveRecordToBytes(e);
        EXPECT_EQ(streamed, engine::serial::EncodeSave("Everything", engine::serial::ToJson(e))) << d;
        sample::Everything back;
        ASSERT_TRUE(LoadRecordFromBytes(streamed, back)) << d;
        // The bit comparison tells -0.0 from 0.0, while NaNs match whatever their bits. The next
        // line covers e.d, where a changed value would show in the bytes.
        EXPECT_EQ(std::memcmp(&back.f, &e.f, sizeof e.f) == 0 || (std::isnan(back.f) && std::isnan(e.f)), true) << d;
        EXPECT_EQ(SaveRecordToBytes(back), streamed) << d;
    }
}

TEST(SerialRecord, TheStreamedReaderRefusesAMemberGivenTwice) {
    // {"i32": 1, "i32": 2}: the value tree would keep the last; a save never repeats a member.
    const std::vector<std::uint8_t> cbor = {0xA2, 0x63, 'i', '3', '2', 0x01, 0x63, 'i', '3', '2', 0x02};
    sample::Everything e;
    EXPECT_EQ(engine::serial::ReadPayload(cbor, e).reason, "Everything.i32: member given twice");
}
