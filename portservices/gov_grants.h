#pragma once
// What an accepted document grants: a mission's acceptance date, an amnesty, a letter of marque
// (the nation's friends and foes, the letter itself and a fresh prize-court baseline) or an arms
// contract's muskets.
#include <cstdint>

// Applies the accepted document of a kind; kinds that grant nothing change nothing.
void GovTalk_GrantDocument(int8_t kind);
// The pesos an arms contract costs and the muskets it brings to the quay.
constexpr int64_t kGovArmsContractPrice = 400;
constexpr uint32_t kGovArmsContractMuskets = 20;
