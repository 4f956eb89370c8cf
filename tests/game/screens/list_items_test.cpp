// The shared list cells on fake game state, rule hub and rooms.
#include "support/widgets_test_support.h"

#include "game/framework/widgets/com_button.h"
#include "game/screens/list_items.h"

using namespace game;
using engine::Log;
using engine::ui::UIFactory;
using widgetstest::WidgetsFixture;

namespace {
engine::ui::Image* Img(const char* n, engine::Transform* p) { return UIFactory::AddImage(n, p, engine::Color::white(), {0, 0}, {40, 40}); }
engine::ui::Text* Txt(const char* n, engine::Transform* p) { return UIFactory::AddText(n, p, "", 24, {0, 0}, {200, 40}); }

// Starts with no pressing need, so a worker made by default stands for one in the normal state; a
// test sets s to get another.
struct FakeWorker : IWorkerView {
    WorkerNeedState s = WorkerNeedState::normal;
    WorkerNeedState MostSevereState() const override { return s; }
};
// The count and the worker list are separate on purpose: curWorker() reports cur and never looks
// at workers.size(). A test that wants a consistent room has to change both, and one that wants a
// mismatch changes just one.
struct FakeRoom : IRoomWorkers {
    int cur = 0, max = 3;
    std::vector<FakeWorker> workers;
    int curWorker() const override { return cur; }
    int maxWorker() const override { return max; }
    std::vector<const IWorkerView*> allRole() const override {
        std::vector<const IWorkerView*> out;
        // Iterates by reference because the addresses go out to the caller; a by-value loop
        // variable would leave dangling pointers. They point into the vector's storage, so a
        // returned list goes stale as soon as workers grows, is reassigned or is cleared.
        for (const auto& w : workers) out.push_back(&w);
        return out;
    }
};
}  // namespace

using ListItemCells = WidgetsFixture;

// Three kinds of cell share one test and one recording loader. Each part checks the number text
// and, where the icon or frame matters, which sprite was requested.
TEST_F(ListItemCells, RewardCostAndResourceCells) {
    engine::GameObject* cell = UIFactory::Node("Reward", Root());
    auto* reward = cell->AddComponent<RewardItem>();
    reward->cellBG = Img("Bg", cell->transform());
    reward->matIcon = Img("Icon", cell->transform());
    reward->matText = Txt("Num", cell->transform());
    reward->Flash(2, 7, true);  // a demolition gives back floor(0.5 x 7)
    EXPECT_EQ(reward->matText->text(), "3");
    EXPECT_EQ(reward->GetMatIdAndCount(), std::make_pair(2, 3));
    EXPECT_TRUE(loader->Asked("BuildMaterial_MiddleIcon/Icon_2"));
    EXPECT_TRUE(loader->Asked("Cell_100/Cell_100_Blue"));  // quality 2
    reward->Flash(1, 12345);
    EXPECT_EQ(reward->matText->text(), "12.3K");

    int balance = 99;
    // The hook captures balance by reference, so raising it from 99 to 100 below changes the
    // answer without installing a new hook. It also ignores the id, so every resource has the same
    // stock.
    WidgetServices::Get().getResNum = [&](int) { return balance; };
    engine::GameObject* costObj = UIFactory::Node("Cost", Root(), {0, 0}, {100, 40});
    auto* cost = costObj->AddComponent<MatCostItem>();
    cost->costMatImg = Img("Icon", costObj->transform());
    cost->costMatNumberText = Txt("Num", costObj->transform());
    auto* fit = costObj->AddComponent<TextBgAutoSize>();
    fit->targetText = cost->costMatNumberText;
    cost->textBgAutoSize = fit;
    // One short, 99 of 100: the call answers false and just the owned part of the text turns red,
    // while the required amount stays plain.
    EXPECT_FALSE(cost->FlashMat(3, 100));
    EXPECT_EQ(cost->costMatNumberText->text(), "<color=#ff3434>99</color>/100");
    EXPECT_FLOAT_EQ(costObj->rectTransform()->sizeDelta.x, 100.f);  // not refitted while short
    balance = 100;
    // Having exactly the required amount counts as enough. The colour tag goes away, and this time
    // the background is refitted, from 100 to 200 wide.
    EXPECT_TRUE(cost->FlashMat(3, 100));
    EXPECT_EQ(cost->costMatNumberText->text(), "100/100");
    EXPECT_FLOAT_EQ(costObj->rectTransform()->sizeDelta.x, 200.f);
    EXPECT_EQ(cost->GetMatIdAndCount(), std::make_pair(3, 100));

    engine::GameObject* cc = UIFactory::Node("Const", Root());
    auto* item = cc->AddComponent<CommonConstItem>();
    item->bg_img = Img("Bg", cc->transform());
    item->icon_img = Img("Icon", cc->transform());
    item->num_Text = Txt("Num", cc->transform());
    const char* frames[] = {"Cell_100_Gary", "Cell_100_Green", "Cell_100_Blue", "Cell_100_Pop", "Cell_100_Yellow", "Cell_100_Red"};
    for (int q = 1; q <= 6; ++q) {
        // The comparison below is on the whole request list, so requests left from the previous
        // round would break it. It also fixes the order: icon first, then frame.
        loader->requests.clear();
        // Material q has quality q for 1 to 6, so frames[q - 1] is the expected frame; q = 4, for
        // instance, gives Cell_100_Pop. A round thousand drops its decimal: 10000 reads 10K, where
        // 12345 above reads 12.3K.
        item->OnInit(q, 10000);
        EXPECT_EQ(loader->requests, (std::vector<std::string>{"BuildMaterial_MiddleIcon/Icon_" + std::to_string(q),
                                                              std::string("Cell_100/") + frames[q - 1]}));
        EXPECT_EQ(item->num_Text->text(), "10K");
    }
    loader->requests.clear();
    item->OnInit_hero(1001, 2);
    // The sprite name is built from the hero row's iconIndex and not from the hero id, so the
    // expectation reads the same table.
    const int iconIndex = HeroBase_ExcleData::GetDataByID(1001).iconIndex;
    EXPECT_TRUE(loader->Asked("HeroRole_100x100/HeroRole100x100_" + std::to_string(iconIndex)));
    EXPECT_TRUE(loader->Asked("Cell_100/Cell_100_Pop"));  // the fragment resource's quality 4
    item->RefreshNum("ready");
    EXPECT_EQ(item->num_Text->text(), "ready");
}

TEST_F(ListItemCells, MonsterCellShowsTheMarkUntilMetAndOpensItsCard) {
    std::set<int> met;
    WidgetServices::Get().hasMetMonster = [&](int id) { return met.count(id) > 0; };
    std::vector<std::pair<std::string, int>> shown;
    WidgetServices::Get().showUI = [&](const std::string& screen, std::shared_ptr<UIData> d) {
        // A payload of another type, or none, is recorded as -1, so a wrong one fails the
        // comparison below without dereferencing null.
        auto* card = dynamic_cast<MonsterCard_Detail_PanelData*>(d.get());
        shown.emplace_back(screen, card ? card->monsterId : -1);
    };
    engine::GameObject* cell = UIFactory::Node("Monster", Root());
    // Inactive until the fields below are assigned, so that anything the component does on
    // activation finds its images in place.
    cell->SetActive(false);
    auto* bgBtn = UIFactory::AddButton("Bg", cell->transform(), "", {0, 0}, {80, 80});
    auto* item = cell->AddComponent<MonsterItem>();
    item->cellBG = bgBtn->GetComponent<engine::ui::Image>();
    item->monsterIcon = Img("Icon", cell->transform());
    item->markObj = UIFactory::Node("Mark", cell->transform());
    cell->SetActive(true);
    bgBtn->Click();
    EXPECT_TRUE(shown.empty());  // no row yet
    // 1001 is not in met yet, so the mark covers for the icon; the click that follows must open
    // the card all the same.
    item->Flash(1001);
    EXPECT_TRUE(item->markObj->activeSelf());
    EXPECT_FALSE(item->monsterIcon->gameObject()->activeSelf());
    bgBtn->Click();
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"MonsterCard_Detail_Panel", 1001}}));
    met.insert(1001);
    item->Flash(1001);
    EXPECT_FALSE(item->markObj->activeSelf());
    EXPECT_TRUE(item->monsterIcon->gameObject()->activeSelf());
    EXPECT_TRUE(loader->Asked("MonsterHeadIcon/" + EnemyBase_ExcleData::GetDataByID(1001).Monstercon));
}

using ListItemWorkers = WidgetsFixture;

// Follows one control through an empty room, a click on plus, a full room, a change of capacity
// and finally inconsistent data. The steps build on each other: later checks rely on the entries
// and texts left by earlier ones.
TEST_F(ListItemWorkers, ButtonsSlotsAndEntriesThatNeverShrink) {
    engine::GameObject* ctl = UIFactory::Node("Workers", Root());
    ctl->SetActive(false);
    auto* w = ctl->AddComponent<AddOrReduceWorker>();
    engine::GameObject* slots = UIFactory::Node("Slots", ctl->transform());
    auto makeEntry = [](engine::Transform* parent) {
        engine::GameObject* e = UIFactory::Node("Entry", parent);
        auto* item = e->AddComponent<AddWorkerStateItem>();
        item->emptyWorkerObj = UIFactory::Node("Empty", e->transform());
        item->workerImgObj = UIFactory::Node("Worker", e->transform());
        item->workerStageImg = Img("State", item->workerImgObj->transform());
        return item;
    };
    // The same captureless lambda builds the first entry by hand and then serves as the factory,
    // so all slots have the same parts.
    w->addWorkerItem = makeEntry(slots->transform());
    w->itemFactory = makeEntry;
    w->ReduceWorkerBlueBtn = UIFactory::AddButton("Minus", ctl->transform(), "-", {0, 0}, {60, 60});
    w->ReduceWorkerGaryBtn = UIFactory::Node("MinusGrey", ctl->transform());
    w->AddWorkerBlueBtn = UIFactory::AddButton("Plus", ctl->transform(), "+", {0, 0}, {60, 60});
    w->AddWorkerGaryBtn = UIFactory::Node("PlusGrey", ctl->transform());
    w->WorkerNumberText = Txt("Count", ctl->transform());
    w->redPointObj = UIFactory::Node("Dot", ctl->transform());
    ctl->SetActive(true);

    FakeRoom room;
    std::vector<MusicType_UI> sounds;
    WidgetServices::Get().playSound = [&](MusicType_UI m) { sounds.push_back(m); };
    WidgetServices::Get().isCanAddWorker = [&](IRoomWorkers& r) { return r.curWorker() < r.maxWorker(); };
    // Raises the count and the list together, so the refresh after the click sees a consistent
    // room. The new worker is hungry, which makes its state icon and log line recognisable.
    WidgetServices::Get().onAddWorker = [&](IRoomWorkers&) {
        ++room.cur;
        FakeWorker fw;
        fw.s = WorkerNeedState::hungry;
        room.workers.push_back(fw);
    };
    w->Flash(&room);
    EXPECT_EQ(w->WorkerNumberText->text(), "0/3");
    EXPECT_TRUE(w->ReduceWorkerGaryBtn->activeSelf());
    EXPECT_FALSE(w->ReduceWorkerBlueBtn->gameObject()->activeSelf());
    EXPECT_TRUE(w->AddWorkerBlueBtn->gameObject()->activeSelf());
    EXPECT_TRUE(w->redPointObj->activeSelf());
    ASSERT_EQ(w->addWorkerItemList.size(), 3u);
    for (auto& e : w->addWorkerItemList) EXPECT_TRUE(e->emptyWorkerObj->activeSelf());

    // Plus: the click sound (M_Click), the rule hub, a refresh.
    Log::Capture cap;
    // No Flash call follows, so the 1/3 below can come just from the control refreshing itself
    // after the click.
    w->AddWorkerBlueBtn->Click();
    EXPECT_EQ(sounds, std::vector<MusicType_UI>{MusicType_UI::M_Click});
    EXPECT_EQ(w->WorkerNumberText->text(), "1/3");
    EXPECT_FALSE(w->addWorkerItemList[0]->emptyWorkerObj->activeSelf());
    EXPECT_TRUE(loader->Asked("PeopleStateIcon/People_State_Hunger"));
    EXPECT_TRUE(cap.Contains("幸存者状态：hungry"));

    // Three default workers to match cur = 3: at 3/3 plus turns grey and the red dot goes, while
    // minus is available.
    room.cur = 3;
    room.workers.assign(3, FakeWorker{});
    w->Flash(&room);
    EXPECT_FALSE(w->ReduceWorkerGaryBtn->activeSelf());
    EXPECT_TRUE(w->AddWorkerGaryBtn->activeSelf());
    EXPECT_FALSE(w->AddWorkerBlueBtn->gameObject()->activeSelf());
    EXPECT_FALSE(w->redPointObj->activeSelf());

    // Capacity goes up to 4, then down to 2. The list keeps all four entries and the surplus ones,
    // indexes 2 and 3, are merely deactivated. The staff is emptied along with cur, so neither
    // refresh meets a mismatch.
    room.max = 4;
    room.cur = 0;
    room.workers.clear();
    w->Flash(&room);
    room.max = 2;
    w->Flash(&room);
    ASSERT_EQ(w->addWorkerItemList.size(), 4u);
    EXPECT_TRUE(w->addWorkerItemList[1]->gameObject()->activeSelf());
    EXPECT_FALSE(w->addWorkerItemList[2]->gameObject()->activeSelf());
    EXPECT_FALSE(w->addWorkerItemList[3]->gameObject()->activeSelf());

    // A count that disagrees with the list: logged, slots left alone, counts still shown.
    room.cur = 2;
    w->Flash(&room);
    EXPECT_TRUE(cap.Contains("BUG:员工数量和给出的不一致  2:0"));
    EXPECT_EQ(w->WorkerNumberText->text(), "2/2");
    EXPECT_TRUE(w->addWorkerItemList[0]->emptyWorkerObj->activeSelf());
}

using ListItemBadges = WidgetsFixture;

TEST_F(ListItemBadges, VipBadgeShowsTheShopValuesOrHidesWithoutAShop) {
    engine::GameObject* badge = UIFactory::Node("Vip", Root());
    auto* vip = badge->AddComponent<VipComon>();
    vip->type = 2;
    vip->titleText = Txt("Title", badge->transform());
    vip->valueText = Txt("Value", badge->transform());
    vip->cliamBtn = UIFactory::AddButton("Claim", badge->transform(), "", {0, 0}, {60, 60});
    std::vector<std::string> shown;
    WidgetServices::Get().showUI = [&](const std::string& s, std::shared_ptr<UIData>) { shown.push_back(s); };
    // Nothing calls the badge directly; it fills itself in once a frame has run.
    Frames(1);
    EXPECT_EQ(vip->valueText->text(), "+" + std::to_string(StoreConst_ExcleData::GetDataByIndex(0).VipBonusBuildingEff) + "%");
    vip->cliamBtn->Click();
    EXPECT_EQ(shown, std::vector<std::string>{"StorePanel_VIP"});

    WidgetServices::Get().isHaveStore = [] { return false; };
    // This badge gets no texts and no button, so the path without a shop has to hide it without
    // touching them.
    engine::GameObject* hidden = UIFactory::Node("Vip2", Root());
    hidden->AddComponent<VipComon>();
    Frames(1);
    EXPECT_FALSE(hidden->activeSelf());
}
