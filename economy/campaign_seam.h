#pragma once
// The campaign date and the officer name tables belong to the campaign state and start-up, which
// have not landed; the economy keeps the least of them here until they do.
#include <cstdint>

struct CampaignDate {
    uint16_t year;
    uint8_t month;  // 0..11
    uint8_t weekDay;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
};

// The campaign's current date.
extern CampaignDate gDate;

constexpr int kOfficerFirstNameRows = 84;
constexpr int kOfficerSurnameRows = 224;
constexpr int kOfficerNameColumns = 8;  // by NationIndex
constexpr int kOfficerNameLength = 20;

struct OfficerNameTables {
    char firstNames[kOfficerFirstNameRows][kOfficerNameColumns][kOfficerNameLength];
    char surnames[kOfficerSurnameRows][kOfficerNameColumns][kOfficerNameLength];
    uint16_t portraitCount;
};

extern OfficerNameTables gOfficerNames;
