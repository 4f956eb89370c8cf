// Drawable sprites made from the sprites that bundles hand out (decoded pixels + rect).
#pragma once

#include <cstddef>
#include <memory>

#include "engine/assets/asset_types.h"
#include "engine/render/sprite.h"

namespace engine::render {

// The drawable form of a bundle sprite: same name, rect, pivot and border over a texture made
// once per bundle texture by the current renderer (no texture when there is no renderer, as in
// logic-only tests; the sprite still carries its name and size). Null for null.
// Under the headless renderer a sprite of an image of 256 KB or more (an atlas) is cut out of it
// instead (CutFromAsset), and the image's decoded rows are let go when no sprite has been cut from
// it for a couple of seconds (decoded again from its bundle entry for the next cut): only what is
// drawn stays. A sprite whose image has already been converted whole shares it.
SpritePtr FromAsset(const std::shared_ptr<const assets::Sprite>& sprite);
// Called once a frame by the renderer: lets go of the rows of images no sprite was cut from lately,
// and of the pixels of cuts made when shown that have been off the screen for a while.
void ReleaseIdleImageRows();
// Images whose decoded rows are kept for cutting right now.
int ImagesKeptForCutting();

// The bundle sprite cut from its texture with a small margin, as a texture holding only those
// pixels in the whole texture's coordinates (it draws exactly as FromAsset's sprite does), with
// the art's pixels per unit. Only the headless renderer draws such textures: null under a window's
// renderer, with no renderer, or when the texture's pixels are gone. Not cached.
SpritePtr CutFromAsset(const assets::Sprite& sprite);
// The same cut, made only once the sprite is shown: its texture is a pending cut (see
// Texture::pendingCut) until a shown renderer wants it and the next world draw makes it
// (MakeWantedCuts). Null where CutFromAsset is.
SpritePtr CutFromAssetWhenShown(const std::shared_ptr<const assets::Sprite>& sprite);
// Makes every wanted pending cut, each image read once for all of its cuts and a row at a time
// (its decoded rows are never held whole). Returns the number made.
int MakeWantedCuts();
// A cut drawn from its kept scaled copy alone (Texture::keptOnly) made again now, with every other
// such cut of its image in the same read: whether it holds its pixels then. Any other texture: whether
// it holds pixels.
bool MakeCutAgain(const Texture& texture);
// The pixel surfaces that cuts made when shown gave back when they let their pixels go, kept for
// the next cuts made (their whole pages handed back to the system while kept), and their bytes.
struct KeptCutSurfaces {
    int surfaces = 0;
    std::size_t bytes = 0;
};
KeptCutSurfaces CutSurfacesKept();
// Made cuts drawn from their kept scaled copy alone right now.
int KeptOnlyCuts();
// Pending cuts not made yet (wanted or not); HasPendingCuts without the count's sweep.
int PendingCuts();
bool HasPendingCuts();
// Made cuts that may go back to pending once off the screen (see Texture::pendingCut).
int ShownCuts();
// The renderer's frame count (one a Clear), which Texture::shownFrame is stamped with.
std::uint64_t ImageFrame();

}  // namespace engine::render
