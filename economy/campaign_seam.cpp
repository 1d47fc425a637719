/*
 * Defines the campaign date and officer name tables, both zero-initialised.
 */
#include "economy/campaign_seam.h"

CampaignDate gDate{};
OfficerNameTables gOfficerNames{};
