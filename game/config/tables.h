// Every configuration table family (<Sheet>_ExcleField, _Controller, _Item, _ExcleData),
// expanded from the column schemas in table_schemas.h.
#pragma once

#include <span>
#include <type_traits>
#include <string_view>
#include <vector>

#include "game/config/table_family.h"
#include "game/config/table_reader.h"
#include "game/config/table_schemas.h"

namespace game {

// Calls f(column, pair or pairs, role) for the text-pair columns of a row.
template <ColumnRole R, class V, class F>
void VisitText(std::string_view column, const V& value, F& f) {
    // The type is tested as well as the role: a T or TL column whose C++ type is not exactly i32s
    // is passed over. For other columns the body compiles to nothing, so VisitTexts can run this
    // over a whole schema and the callback never has to accept another value type.
    if constexpr ((R == ColumnRole::T || R == ColumnRole::TL) && std::is_same_v<V, table_types::i32s>) f(column, value, R);
}

// The column macros from here on take the same three arguments because a SHELTER_COLS_ list calls
// whichever macro it is handed with (type, name, role); each uses only the parts it needs. The
// braces value-initialise the member, so a scalar column starts at zero.
#define SHELTER_ROW_FIELD(type, name, role) table_types::type name{};
// Expands inside ReadRow and relies on its parameters being called reader and row. The member name
// doubles as the column name given to the reader, so renaming a schema column changes both.
#define SHELTER_READ_FIELD(type, name, role) reader.Read(#name, row.name);
// The trailing comma is needed because the expansions sit side by side in the initialiser of
// columns[]; C++ accepts it after the last one too.
#define SHELTER_COLUMN_INFO(type, name, role) ColumnInfo{#name, ColumnRole::role},
// A column called Order yields GetOrderFieldList(), returned by value, so changing the result does
// not touch the table.
#define SHELTER_FIELD_LIST(type, name, role)                                    \
    std::vector<table_types::type> Get##name##FieldList() const {               \
        return FieldList<table_types::type>([](const Row& r) { return r.name; }); \
    }
#define SHELTER_VISIT_TEXT(type, name, role) VisitText<ColumnRole::role>(#name, row.name, f);
// Static counterpart of the controller's getter. Both can share a name because the front does not
// derive from the controller; the call is forwarded to whatever GetData() returns.
#define SHELTER_FRONT_LIST(type, name, role) \
    static std::vector<table_types::type> Get##name##FieldList() { return GetData().Get##name##FieldList(); }

// KEYBODY is pasted in as whole statements and has to return an int. CheckRows is only declared
// here, so a sheet whose CheckRows is called needs its own definition or the link fails. The array
// in Columns() is a function-local static, which keeps the returned span valid after the call.
#define SHELTER_DECLARE_FAMILY(Name, KEYBODY, SAMEID, HASKEY, BOOT)                                      \
    struct Name##_ExcleField {                                                                           \
        SHELTER_COLS_##Name(SHELTER_ROW_FIELD)                                                           \
    };                                                                                                   \
    struct Name##_Schema {                                                                               \
        using Row = Name##_ExcleField;                                                                   \
        static constexpr std::string_view kName = #Name;                                                 \
        static constexpr bool kHasKey = HASKEY;                                                          \
        static constexpr bool kSameId = SAMEID;                                                          \
        static constexpr bool kBoot = BOOT;                                                              \
        static int Key(const Row& row) { KEYBODY }                                                       \
        static void ReadRow(CellReader& reader, Row& row) { SHELTER_COLS_##Name(SHELTER_READ_FIELD) }    \
        static std::span<const ColumnInfo> Columns() {                                                   \
            static const ColumnInfo columns[] = {SHELTER_COLS_##Name(SHELTER_COLUMN_INFO)};              \
            return columns;                                                                              \
        }                                                                                                \
        static void CheckRows(const std::vector<Row>& rows, TableProblems& problems);                    \
        template <class F>                                                                               \
        static void VisitTexts(const Row& row, F&& f) {                                                  \
            SHELTER_COLS_##Name(SHELTER_VISIT_TEXT)                                                      \
        }                                                                                                \
    };                                                                                                   \
    class Name##_Controller : public TableController<Name##_Schema> {                                    \
    public:                                                                                              \
        SHELTER_COLS_##Name(SHELTER_FIELD_LIST)                                                          \
    };                                                                                                   \
    class Name##_Item : public Name##_Controller {};                                                     \
    class Name##_ExcleData : public TableFront<Name##_Schema, Name##_Item, Name##_Controller> {          \
    public:                                                                                              \
        static Name##_Item& M_##Name##_Item() { return MItem(); }                                        \
        SHELTER_COLS_##Name(SHELTER_FRONT_LIST)                                                          \
    };

// Key is the name of a column, not a value: passing ID makes the schema's Key() return
// static_cast<int>(row.ID).
#define SHELTER_KEYED_FAMILY(Name, Key, SameId, Boot) \
    SHELTER_DECLARE_FAMILY(Name, return static_cast<int>(row.Key);, SameId, true, Boot)
// Key() still has to exist for the schema to keep one shape, so it returns 0 for every row;
// kHasKey is false to tell such a table from a keyed one whose key happens to be 0. The void cast
// avoids an unused parameter warning.
#define SHELTER_UNKEYED_FAMILY(Name, Boot) SHELTER_DECLARE_FAMILY(Name, (void)row; return 0;, false, false, Boot)

// The sheet list gets both macros and picks one per sheet, which defines the structs and classes
// right here in namespace game. The helper macros must stay defined until this line, since they
// expand only now.
SHELTER_SHEETS(SHELTER_KEYED_FAMILY, SHELTER_UNKEYED_FAMILY)

#undef SHELTER_KEYED_FAMILY
#undef SHELTER_UNKEYED_FAMILY
#undef SHELTER_DECLARE_FAMILY
#undef SHELTER_FRONT_LIST
#undef SHELTER_VISIT_TEXT
#undef SHELTER_FIELD_LIST

// The one rule that rewrites rows: once per chapter scene the room kinds' WorkUnlock and
// CustomerUnlock are cut before the first 0 after element 0 (trimming twice changes nothing).
class BuildBaseTrim : private BuildBase_ExcleData {
public:
    // Private inheritance lets this function reach the protected members of the table front, while
    // callers cannot use this class as a table.
    static void TrimUnlockArrays();
};

}  // namespace game
