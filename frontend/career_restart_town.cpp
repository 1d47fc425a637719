// The port of a resumed career, apart from the restart itself: the towns' header clashes with
// the ships' one.
#include "engine/core/random.h"
#include "frontend/career_restart.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"

namespace {
constexpr int kTownDraws = 1000;

bool HasSize(int32_t place) { return place >= 0 && place < kCaribbeanTownCount && gTowns[place].size != 0; }
}  // namespace

uint8_t Career_RestartTown() {
    if (HasSize(gCampaign.currentTown)) return static_cast<uint8_t>(gCampaign.currentTown);
    for (int draw = 0; draw < kTownDraws; ++draw) {
        const int town = Rand_Next() % (kCaribbeanTownCount - 1);
        if (HasSize(town)) return static_cast<uint8_t>(town);
    }
    for (int town = 0; town < kCaribbeanTownCount; ++town) {
        if (HasSize(town)) return static_cast<uint8_t>(town);
    }
    return static_cast<uint8_t>(gCampaign.homeTown >= 0 && gCampaign.homeTown < kCaribbeanTownCount ? gCampaign.homeTown
                                                                                                    : 0);
}
