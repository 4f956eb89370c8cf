// The survivors' looks content check: the game's own content passes whole; a broken fixture is
// refused naming file, object and rule of each fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/validate_looks/looks_validate.h"

namespace {

bool Has(const lookscheck::Report& r, const std::string& text) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&text](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(LooksValidate, TheGamesContentPasses) {
    const auto r = lookscheck::ValidateLooksContent(std::filesystem::path(SHELTER_SOURCE_DIR) / "content");
    for (const auto& p : r.problems) ADD_FAILURE() << p;
    EXPECT_GE(r.outfits, 2 * 12);  // uniforms 1-7 and the five personal outfits, both sexes
    EXPECT_GE(r.clips, 2 * 20);
    EXPECT_GE(r.events, 3);        // the chopping clips' strikes at least
}

TEST(LooksValidate, ABrokenFixtureIsRefusedFaultByFault) {
    const auto r = lookscheck::ValidateLooksContent(std::filesystem::path(SHELTER_TEST_FIXTURES) / "looks_broken");
    const char* expected[] = {
        "EmployeeModel.json: object \"8\": outfit has both sexes: no template RoleClothing_men_fuzhuang_8",
        "EmployeeModel.json: object \"8\": outfit has both sexes: no template RoleClothing_women_fuzhuang_8",
        "outfits: object \"RoleClothing_men_man2\": bare hands and feet: no template RoleBody_men_Hand1",
        "RoleClothing_men_man2.json: object \"RoleClothing_men_man2\": head accessory: 1 child(ren), child 2 wanted",
        "props: object \"10\": prop has both sexes: no template RoleProb_men_Axe",
        "role_women: object \"Idle\": work clip has both sexes: no clip",
        "role_women: object \"futou\": work clip has both sexes: no clip",
        "Idle.json: object \"Idle\": event handler known: no handler \"NoSuchHandler\"",
    };
    for (const char* e : expected) EXPECT_TRUE(Has(r, e)) << e;
    EXPECT_FALSE(Has(r, "role_men: object \"Idle\""));  // the men's Idle is there
}

}  // namespace
