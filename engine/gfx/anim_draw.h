#pragma once
// Drawing the parts of an animation frame, and the size and offsets of what a node draws.
#include <cstdint>
#include <span>

#include "engine/gfx/anim_bank.h"
#include "engine/platform/surface.h"

// Each resolved leaf child of the frame at (x + its x offset, y + its y offset), mirrored by its
// flip bits; with a table, the parts marked blended are drawn translucent.
void Anim_DrawComposite(Surface* surface, const ClipRect* clip, const AnimNode* frame, int32_t x, int32_t y,
                        std::span<const uint8_t> table);
void Anim_DrawCompositeLocked(const SurfaceDesc& desc, const ClipRect* clip, const AnimNode* frame, int32_t x,
                              int32_t y, std::span<const uint8_t> table);
// Every part translucent; nothing without a table.
void Anim_DrawCompositeBlended(const SurfaceDesc& desc, const ClipRect* clip, const AnimNode* frame, int32_t x,
                               int32_t y, std::span<const uint8_t> table);
// The same for frame index of animation n, when both are in range.
void Anim_DrawFrame(Surface* surface, const ClipRect* clip, const AnimBank* bank, int32_t n, int32_t frame, int32_t x,
                    int32_t y, std::span<const uint8_t> table);
void Anim_DrawFrameLocked(const SurfaceDesc& desc, const ClipRect* clip, const AnimBank* bank, int32_t n, int32_t frame,
                          int32_t x, int32_t y, std::span<const uint8_t> table);
void Anim_DrawFrameBlended(const SurfaceDesc& desc, const ClipRect* clip, const AnimBank* bank, int32_t n,
                           int32_t frame, int32_t x, int32_t y, std::span<const uint8_t> table);

// Lowers *minX and *minY (either may be null) to the smallest part offsets of the leaves below
// the node, the node included.
void Anim_GetMinOffsets(const AnimNode* node, int32_t* minX, int32_t* minY);
// The size of the sprite frame of the first resolved leaf below the node (children in order,
// depth first): what animated elements and slider thumbs take as the size of an animation.
// False, with 0 x 0, when there is none.
bool Anim_NodeSize(const AnimNode* node, int32_t* width, int32_t* height);
