// What a tap on the shelter's things opens: the handlers of the plot, room, tower, door, land,
// clearing, building-site, sign and hero-room tags, registered with the picking.
#pragma once

namespace game {

// Registers the tag handlers (idempotent).
void RegisterWorldPicks();
// The door plots' build confirmation (or its unmet condition) for a BuildBase row.
void ShowConfirmBuildPanel(int buildID);

}  // namespace game
