/*
 * Holds the one current campaign date, starting with every field zero.
 */
#include "runtime/campaign_date.h"

CampaignDate gDate{};
