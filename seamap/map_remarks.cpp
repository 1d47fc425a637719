/*
 * Produces the sea map's per-tick voice remarks and keeps the safe-port button in step with the
 * flagship's position. The lookout speaks on a tick counter, and the first mate speaks once per
 * standing value, remembered through bits in gMateRemarkFlags. A standing of zero also ends the
 * career. Also shows or hides runs of window elements by id.
 */
#include <array>

#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "seamap/map_screen.h"

namespace {
constexpr int32_t kSafePortButton = 1006;
constexpr int32_t kLoyalStanding = 25;
// End reason recorded when the crew votes the player out.
constexpr uint8_t kVotedOut = 4;
constexpr int kCareerEndFade = 30;

// The lookout's remarks by rand() mod 5; draw 1 says nothing.
constexpr std::array<const char*, 5> kLookoutRemarks = {"gfx/ad/cnk/cnbored.smk", nullptr, "gfx/ad/cnk/cnwhen.smk",
                                                        "gfx/ad/cnk/cnthere.smk", "gfx/ad/cnk/cnsick.smk"};

struct StandingRemark {
    int32_t standing;
    uint16_t flag;
    const char* clip;
};
// Below a standing of 25 the first mate speaks at these exact values only.
constexpr std::array<StandingRemark, 8> kStandingRemarks = {{
    {23, 0x40, "gfx/ad/fm/fmloy1.smk"},
    {20, 0x80, "gfx/ad/fm/fmloy10b.smk"},
    {18, 0x100, "gfx/ad/fm/fmloy15d.smk"},
    {12, 0x200, "gfx/ad/fm/fmloy10.smk"},
    {9, 0x400, "gfx/ad/fm/fmloy20b.smk"},
    {6, 0x800, "gfx/ad/fm/fmloy25.smk"},
    {3, 0x1000, "gfx/ad/fm/fmloy4.smk"},
    {0, 0x2000, "gfx/ad/fm/fmloy5.smk"},
}};
// One remark covers every standing of 25 and above, kept apart from the exact-value table.
constexpr StandingRemark kLoyalRemark = {kLoyalStanding, 0x10, "gfx/ad/fm/fmloy0.smk"};

// Voted out by the crew: the end-of-career screen after a fade to black.
void EndCareer() {
    gEndReason = kVotedOut;
    gNextScreenInit = Screen_InitRoutine(SCREEN_END_GAME);
    Screen_StartFade(kCareerEndFade);
    Flags_Set(FLAG_FADING_OUT);
}

void SetShown(UiWindow* window, int32_t first, int32_t last, bool shown) {
    if (!window) return;
    // The id range is inclusive, and ids the window lacks are skipped.
    for (int32_t id = first; id <= last; ++id) {
        UiElement* element = Ui_FindWindowElement(window, id);
        if (!element) continue;
        if (shown) {
            Ui_ShowElement(element);
        } else {
            Ui_HideElement(element);
        }
    }
}
}  // namespace

const char* Map_LookoutRemark() {
    const char* remark = nullptr;
    // Once the counter reaches the interval, a remark is drawn and the counter restarts. The
    // increment after this makes the next count start at 1, so most ticks return null.
    if (gMapRemarkTicks >= kMapRemarkInterval) {
        remark = kLookoutRemarks[static_cast<size_t>(Rand_Next() % 5)];
        gMapRemarkTicks = 0;
    }
    ++gMapRemarkTicks;
    return remark;
}

std::vector<const char*> Map_MateRemarks() {
    std::vector<const char*> clips;
    // The rest remark plays once, in the year after the campaign's start year.
    if (gDate.year - gCampaign.startDate.year == 1 && !(gMateRemarkFlags & MATE_REST)) {
        gMateRemarkFlags |= MATE_REST;
        clips.push_back("gfx/ad/fm/fmrest1.smk");
    }
    const int32_t standing = gCampaign.standing;
    const StandingRemark* due = standing >= kLoyalStanding ? &kLoyalRemark : nullptr;
    // A standing not in the table and below 25 leaves due null, so nothing is said. For example,
    // 20 plays fmloy10b and 19 plays nothing.
    for (const StandingRemark& r : kStandingRemarks)
        if (r.standing == standing) due = &r;
    // Each remark's bit makes it play only once, even while the standing stays at that value.
    if (!due || (gMateRemarkFlags & due->flag)) return clips;
    gMateRemarkFlags |= due->flag;
    clips.push_back(due->clip);
    // Reached once only, since bit 0x2000 is set above before the career ends.
    if (standing == 0) EndCareer();
    return clips;
}

bool Map_NearSafePort(int32_t x, int32_t y) {
    // Any entry of gTowns within the safe-port distance counts, by approximate distance.
    for (const TownRecord& place : gTowns)
        if (Math_ApproxDistance(x, y, place.x, place.y) < kSafePortDistance) return true;
    return false;
}

void Map_UpdateSafePortButton() {
    // The flagship is read before taking the lock. A missing panel, button or flagship leaves the
    // button unchanged or disables it.
    const WorldObject* flagship = Camp_LiveFlagship();
    LockGuard lock(gUiLock);
    UiElement* button = gPanelWindow ? Ui_FindWindowElement(gPanelWindow, kSafePortButton) : nullptr;
    if (!button) return;
    if (flagship && Map_NearSafePort(flagship->x, flagship->y)) {
        Ui_EnableElement(button);
    } else {
        Ui_DisableElement(button);
    }
}

void Map_ShowElements(UiWindow* window, int32_t first, int32_t last) { SetShown(window, first, last, true); }
void Map_HideElements(UiWindow* window, int32_t first, int32_t last) { SetShown(window, first, last, false); }
