// ChapterStateHooks: what the rule hub asks of the running chapter and of its screens, answered
// here where the chapter's start, its map, the room manager and the screens are all in sight.
#pragma once

namespace game {

class ChapterStateHooks {
public:
    // Fills StateHooks::chapterMap and StateHooks::featureScreens.
    static void Register();
};

}  // namespace game
