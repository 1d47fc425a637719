/*
 * Sets up a shell state that the logbook must cover and then give back. The demo logbook files are
 * written and loaded, and the screen is the sea map in scene mode 1, at a frame rate of 20 with 4
 * steps per frame and CoveredStep as its step routine. The save hooks point at Save_Read and
 * Save_Write, and the fade hooks point at the counters below. The destructor closes a logbook left
 * open, destroys the windows and frees the resources. It then clears the hooks, screen routines,
 * screen id, scene mode, date and flags the fixture touched. The helpers reach page elements by id
 * through gLogbookPages.
 */
#pragma once
// The logbook over a covered sea map on the demo layout, its fades counted and finished at once,
// with helpers that find and activate the pages' elements.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "game/save_game.h"
#include "runtime/clock.h"
#include "runtime/world_hooks.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_frontend_logbook.h"

namespace {
// Counters zeroed in each fixture constructor, so a test compares them against the fades and
// screen switches that its own calls caused.
int sFadeStarts = 0;
int sFadeWaits = 0;
int sNextScreenRuns = 0;

// Sets FLAG_FADING as a running fade would; CountFadeWait clears it, so each wait ends the fade it
// finds without any frames passing.
void CountFadeStart(int) {
    ++sFadeStarts;
    Flags_Set(FLAG_FADING);
}

void CountFadeWait() {
    ++sFadeWaits;
    Flags_Clear(FLAG_FADING);
}

void NextScreen() { ++sNextScreenRuns; }
void CoveredStep() {}

class LogbookTest : public GuiFixture {
protected:
    LogbookTest() {
        DemoLogbook_WriteFiles();
        Logbook_LoadResources();
        gGameHooks.startFade = CountFadeStart;
        gGameHooks.waitFade = CountFadeWait;
        gRuntimeHooks.readSave = Save_Read;
        gRuntimeHooks.writeSave = Save_Write;
        sFadeStarts = sFadeWaits = sNextScreenRuns = 0;
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        gFrameRate = 20;
        gStepsPerFrame = 4;
        // The step routine the covered screen runs; the logbook tests expect gScreenStep to be
        // CoveredStep again after a close.
        Sys_SetScreenRoutines(nullptr, CoveredStep, nullptr);
        gNextScreenInit = nullptr;
        // A campaign date the save reader takes, so that the save page's saves can be written.
        gDate = {1660, 0, 0, 1, 0, 0, 0};
        Flags_Clear(FLAG_CAMPAIGN_RUNNING | FLAG_NO_SAVE | FLAG_INPUT_SUSPENDED);
    }
    ~LogbookTest() override {
        // The close runs while the page windows still exist; the windows are destroyed only after
        // it.
        if (Logbook_IsOpen()) Logbook_Close();
        Ui_DestroyAllWindows();
        Logbook_FreeResources();
        gGameHooks.startFade = nullptr;
        gGameHooks.waitFade = nullptr;
        gRuntimeHooks.readSave = nullptr;
        gRuntimeHooks.writeSave = nullptr;
        gNextScreenInit = nullptr;
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        gScreenId = 0;
        gSceneMode = 0;
        gDate = {};
        // Besides the flags the constructor clears, this also drops the fade flags, which a close
        // that installs a next screen can leave behind with FLAG_INPUT_SUSPENDED.
        Flags_Clear(FLAG_CAMPAIGN_RUNNING | FLAG_NO_SAVE | FLAG_INPUT_SUSPENDED | FLAG_FADING | FLAG_FADING_OUT);
    }

    // A plain 100 by 100 window whose rect corners are inclusive (10 to 109), titled and named
    // after the given name, used as a covered window that tests can track.
    static UiWindow* MakeWindow(const char* name) {
        WindowTemplate tmpl;
        tmpl.rect = {10, 10, 109, 109};
        tmpl.contentWidth = 100;
        tmpl.contentHeight = 100;
        std::snprintf(tmpl.title, sizeof tmpl.title, "%s", name);
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        std::snprintf(window->name, sizeof window->name, "%s", name);
        return window;
    }

    // The open windows, back to front.
    static std::vector<UiWindow*> OpenWindows() {
        std::vector<UiWindow*> open;
        UiWindow* window = gUiWindowRing;
        // Walks at most gUiWindowCount links from the ring head, so a circular ring stops after
        // one lap and only windows with WF_OPEN are collected.
        for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
            if (window->flags & WF_OPEN) open.push_back(window);
        }
        return open;
    }

    static UiElement* PageElement(int page, int32_t id) {
        return Ui_FindWindowElement(gLogbookPages[static_cast<size_t>(page)].window, id);
    }

    // The page stays open after a refused save or load: the line says why, with its OK, where
    // the slots were.
    static void ExpectRefusalLine(int page, const char* line) {
        ASSERT_TRUE(Logbook_IsOpen());
        EXPECT_EQ(Logbook_CurrentPage(), page);
        // On a slot page, id 1000 is the refusal line, 1001 its OK button and 3 one of the slot
        // rows.
        const UiElement* message = PageElement(page, 1000);
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(message->flags & EF_HIDDEN);
        EXPECT_STREQ(message->name, line);
        EXPECT_FALSE(PageElement(page, 1001)->flags & EF_HIDDEN) << "its OK button";
        EXPECT_TRUE(PageElement(page, 3)->flags & EF_HIDDEN) << "the slots make way for the line";
    }

    static void Activate(int page, int32_t id) {
        // gUiLock is held across both the element lookup and the event send.
        LockGuard lock(gUiLock);
        UiWindow* window = gLogbookPages[static_cast<size_t>(page)].window;
        Ui_SendEvent(window, Ui_FindWindowElement(window, id), UIEV_ACTIVATED);
    }
};
}  // namespace
