// To add to tests/game/framework/transtion_first_run_test.cpp once engine/ui is on main
// (#include "engine/ui/text.h" and "game/framework/font_mgr.h"; FontMgr::Ins()->Init() in SetUp).
TEST_F(TranstionFirstRun, ChineseDeviceShowsABoundLabelInTheChineseFont) {
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    TranstionMgr::Init();
    engine::GameObject* go = engine::GameObject::CreateUI("Title");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::ui::Text>();
    auto* f = go->AddComponent<AutoSetFont>();
    f->luanguageIndex_1 = 1;
    f->luanguageIndex_2 = 1;
    go->SetActive(true);
    EXPECT_EQ(label->text(), "确认");
    ASSERT_TRUE(label->font());
    EXPECT_EQ(label->font()->name(), "CN_Common_Font");
    TranstionMgr::ClearBindings();
}
