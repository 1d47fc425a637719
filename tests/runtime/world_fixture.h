#pragma once
// A clean world for each test: empty object pools, default hooks, a chosen screen and step, and
// animation banks built in memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/random.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/overlay_anim.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"

// A bank of `count` animations, animation n holding `frames` frames of `ticks` ticks each and the
// tag n; looping when `loop` is set. Each frame has one resolved-looking leaf at offset (8, 6).
inline void WorldFixture_Bank(AnimBank& bank, int32_t count, int32_t frames, int32_t ticks, bool loop) {
    const size_t animations = static_cast<size_t>(count);
    const size_t perAnim = static_cast<size_t>(frames) * 2;
    bank.nodes.assign(animations + animations * perAnim, AnimNode{});
    bank.animCount = count;
    AnimNode* base = bank.nodes.data();
    auto ring = [base](size_t parent, size_t first, int32_t n) {
        base[parent].firstChild = base + first;
        base[parent].childCount = n;
        for (int32_t i = 0; i < n; ++i) {
            base[first + i].next = base + first + (i + 1) % n;
            base[first + i].prev = base + first + (i + n - 1) % n;
        }
    };
    for (size_t a = 0; a < animations; ++a) {
        AnimNode& anim = base[a];
        anim.next = anim.prev = &anim;
        anim.ticks = 1;
        anim.tag = static_cast<int32_t>(a);
        anim.flags = loop ? ANIM_LOOP : 0;
        const size_t firstFrame = animations + a * perAnim;
        ring(a, firstFrame, frames);
        for (int32_t f = 0; f < frames; ++f) {
            AnimNode& frame = base[firstFrame + f];
            frame.ticks = ticks;
            frame.x = 8;
            frame.y = 6;
            const size_t leaf = firstFrame + frames + f;
            ring(firstFrame + f, leaf, 1);
            base[leaf].flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
            base[leaf].y = -4;
        }
    }
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        Obj_DestroyAll();
        gRuntimeHooks = RuntimeHooks{};
        Land_InstallObjectCleanups();
        gScreenId = SCREEN_BATTLE;
        gStepCounter = 0;
        gPhaseCounter = 0;
        gFocusObject = nullptr;
        gFlags = 0;
        gCameraX = gCameraY = gCameraGoalX = gCameraGoalY = 0;
        gViewRect = {0, 0, 607, 575};
        Render_ResetLists();
        Tune_SetDefaults();
        Rand_Seed(1);
    }
    ~WorldTest() override {
        Obj_DestroyAll();
        Fx_ClearOverlays();
        Fx_FreeOverlayPool();
        gRuntimeHooks = RuntimeHooks{};
        gFlags = 0;
    }
};
