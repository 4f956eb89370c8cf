// To add to game/framework/framework_asset_sources.{h,cpp} once engine/ui is on main.
// Header:  #include "engine/ui/font.h"
//          engine::ui::FontPtr LoadFont(const std::string& name);  // bundle = asset = name
engine::ui::FontPtr LoadFont(const std::string& name) {
    engine::ui::FontPtr font;
    AssetsLoaderMgr::Ins()->LoadAssetOfKind(engine::assets::AssetKind::Font, name, name, [&](AssetPtr a) {
        auto raw = std::dynamic_pointer_cast<engine::assets::RawAsset>(a);
        if (!raw) return;
        font = engine::ui::Font::FromBytes(std::make_shared<const std::vector<std::uint8_t>>(raw->bytes), name);
        if (!font) ReportUndecodable("字体", name, "not a font");
    });
    return font;
}
