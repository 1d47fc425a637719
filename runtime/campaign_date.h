#pragma once
// The campaign's current date; the campaign clock keeps it.
#include <cstdint>

struct CampaignDate {
    int32_t year = 0;
};

extern CampaignDate gDate;
