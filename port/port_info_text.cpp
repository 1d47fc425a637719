/*
 * Builds the port picture's information text in two stages. Port_ComposeInfoText picks the town
 * part or the beach part from gCampaign.currentTown and collects InfoPiece values through a
 * Composer, in draw order. Port_BuildInfoText then walks those pieces with a running y, clearing
 * and drawing into entry 0 of gPortInfoSurface. The town part reads the town tables, the kept
 * rumour, the nation relations and the ships moored here, while the beach part sums the player's
 * fleet. Composing draws random numbers, so two builds can word the news differently, and it
 * stores a rumour when none is kept.
 */
#include "port/port_info_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "economy/econ_tables.h"
#include "economy/news_tables.h"
#include "economy/provision_level.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "port/port_picture.h"
#include "port/port_rumours.h"
#include "port/port_time.h"
#include "port/share_out.h"
#include "runtime/campaign.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "ships/land_landing.h"
#include "ships/ship_object.h"

// Only entry 0's surface is drawn into; Port_ReleaseInfoSurface frees the surface of every entry
// and marks each one not loaded.
SpriteBank gPortInfoSurface;

namespace {
// Places 0 to 80 inclusive get the town part; any other currentTown, negative ones included, gets
// the beach summary.
constexpr int32_t kLastTownPart = 80;
// History searches back from the current year down to this one, and a last visit dated before it
// counts as no visit.
constexpr int kFirstBiographyYear = 1625;
constexpr int32_t kTitleFont = 1;
constexpr int32_t kTextFont = 7;
// Each icon moves y down by 29 pixels, and the moored-fleets section adds one more such step as a
// gap before its icon.
constexpr int32_t kIconStep = 29;
constexpr int32_t kTextLeft = 5;
// Text boxes are wrapped to the area width less these 15 pixels.
constexpr int32_t kTextRightMargin = 15;
// Icons are frames of port bank entry 77, drawn 287 pixels right of the clip's left edge at the
// current y.
constexpr uint16_t kIconEntry = 77;
constexpr int32_t kIconX = 287;

// Frame numbers within the icon entry. Attitude picks one of frames 1 to 3 by level; every other
// section has a single frame.
enum : int32_t {
    ICON_HISTORY = 0,
    ICON_HOSTILE = 1,
    ICON_FRIENDLY = 2,
    ICON_INDIFFERENT = 3,
    ICON_VISIT = 4,
    ICON_RUMOUR = 5,
    ICON_DIPLOMACY = 6,
    ICON_FLEETS = 7,
};

// Indexed by the attitude level after clamping to 0..5, from the most hostile to the warmest.
constexpr std::array<std::string_view, 6> kAttitudeTexts = {
    "Les habitants vous haïssent et vous insultent ouvertement.",
    "Les habitants vous considèrent comme un scélérat et rechignent à faire affaire avec vous.",
    "De nombreux habitants vous trouvent profondément suspect.",
    "Les habitants vaquent à leurs occupations et ne semblent pas remarquer votre présence.",
    "Votre arrivée dans cette ville semble réjouir ses habitants.",
    "Vous êtes chaleureusement accueilli par les habitants, où que vous alliez.",
};

// These values index kVisitTexts, so their order must match that table's.
enum VisitText : size_t { VISIT_NEVER, VISIT_YEARS, VISIT_OVER_A_YEAR, VISIT_MONTHS, VISIT_WEEKS, VISIT_DAYS };
constexpr std::array<std::string_view, 6> kVisitTexts = {
    "Vous n'êtes encore jamais venu ici.",
    "Vous n'êtes pas venu ici depuis plusieurs années.",
    "Vous n'avez pas fait escale dans ce port depuis plus d'un an.",
    "Vous n'avez pas visité ce port depuis plusieurs mois.",
    "Vous n'êtes pas venu ici depuis plusieurs semaines.",
    "Vous n'êtes pas venu ici depuis plusieurs jours.",
};

// Indexed by fleet size, so sizes 1 to 11 give words; any larger size gets an empty entry from
// Entry and falls back to digits.
constexpr std::array<std::string_view, 12> kCountWords = {
    "Personne suivante", "Un", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept", "Huit", "Neuf", "Dix", "Onze",
};
// Indexed by ship side; FleetEntry takes the plural list when a fleet has more than one ship.
constexpr std::array<std::string_view, kNationCount> kPluralAdjectives = {
    "anglais", "français", "espagnols", "hollandais", "danois", "compatriote", "pirates", "locals",
};
constexpr std::array<std::string_view, kNationCount> kSingularAdjectives = {
    "britannique", "français", "espagnol", "hollandais", "danois", "compatriote", "pirate", "local",
};

// Converts a UTF-8 literal to the Windows-1252 that InfoPiece text holds.
std::string Cp(std::string_view utf8) { return Text_ToCp1252(utf8); }

// Bounds-checked lookup: an index below zero or past the table's end gives an empty view, which
// callers treat as no entry.
template <typename Table>
std::string_view Entry(const Table& table, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(table.size()) ? table[static_cast<size_t>(index)]
                                                                    : std::string_view{};
}

// Collects pieces in draw order; Take hands the list over by move.
class Composer {
public:
    // value holds the title's own y and next the y the following piece starts at, because
    // Port_BuildInfoText sets y to after instead of adding it.
    void Title(std::string text, int32_t y, int32_t next) {
        pieces_.push_back({InfoPieceKind::Title, y, std::move(text), next});
    }
    void Icon(int32_t frame) { pieces_.push_back({InfoPieceKind::Icon, frame, {}, 0}); }
    void Text(std::string text, int32_t after) { pieces_.push_back({InfoPieceKind::Text, 0, std::move(text), after}); }
    void Gap(int32_t pixels) { pieces_.push_back({InfoPieceKind::Gap, pixels, {}, 0}); }
    std::vector<InfoPiece> Take() { return std::move(pieces_); }

private:
    std::vector<InfoPiece> pieces_;
};

// Tries years from the current one down to 1625 and keeps only the newest bio file that can be
// read; e.g. in 1650 it tries the town's _1650.txt, then _1649.txt, and so on. With no file at all
// the section adds neither icon nor text.
void History(Composer& out, int32_t place) {
    for (int year = gDate.year; year >= kFirstBiographyYear; --year) {
        char path[160];
        std::snprintf(path, sizeof path, "data/towndata/bio/%s_%d.txt", gTownFileNames[static_cast<size_t>(place)],
                      year);
        const auto file = File_ReadWhole(path);
        if (!file) continue;
        out.Icon(ICON_HISTORY);
        out.Text(Port_BiographyText(*file), 15);
        return;
    }
}

void Attitude(Composer& out, int32_t place) {
    // Clamped so it can index kAttitudeTexts; levels 0 and 1 get the hostile icon, 2 and 3 the
    // indifferent one, 4 and 5 the friendly one.
    const int32_t level = std::clamp<int32_t>(Town_GetAttitudeLevel(static_cast<uint8_t>(place)), 0, 5);
    out.Icon(level < 2 ? ICON_HOSTILE : level < 4 ? ICON_INDIFFERENT : ICON_FRIENDLY);
    out.Text(Cp(kAttitudeTexts[static_cast<size_t>(level)]), 15);
}

// A visit year before 1625, or a date with month 0, weekday 0, day 1 and second 0, counts as no
// visit at all.
bool NeverVisited(const CampaignDate& visit) {
    return visit.year < kFirstBiographyYear ||
           (visit.month == 0 && visit.weekday == 0 && visit.day == 1 && visit.second == 0);
}

// Within the same year the months apart choose: more than three months, more than one, else days.
VisitText VisitChoice(const CampaignDate& visit) {
    if (NeverVisited(visit)) return VISIT_NEVER;
    // Four or more years back gives the years text; e.g. a visit in 1650 seen in 1654 or later.
    if (visit.year + 4 <= gDate.year) return VISIT_YEARS;
    // Any earlier year gives the over-a-year text, even one calendar year back, such as a visit in
    // December seen in January.
    if (visit.year + 1 <= gDate.year) return VISIT_OVER_A_YEAR;
    // Worked case for the same year: a visit in month 2 seen in month 5 is 3 months apart, which
    // gives the weeks text.
    const int months = gDate.month - visit.month;
    if (months > 3) return VISIT_MONTHS;
    if (months > 1) return VISIT_WEEKS;
    return VISIT_DAYS;
}

void LastVisit(Composer& out, int32_t place) {
    out.Icon(ICON_VISIT);
    out.Text(Cp(kVisitTexts[VisitChoice(gTowns[static_cast<size_t>(place)].lastVisit)]), 15);
}

// The visit keeps one rumour: chosen the first time the text is built.
void ChooseRumour(int32_t place) {
    const int8_t governorKind = static_cast<int8_t>(Port_Governor(place).kind);
    PortRumour rumour = Port_Rumour();
    // Only tavern talk uses indexB, so the other kinds leave it at 0.
    rumour.indexB = 0;
    // One draw in ten picks a happening; otherwise further draws choose between a governor rumour
    // and tavern talk, and each branch consumes its own random numbers.
    if (Rand_Next() % 10 == 9) {
        rumour.kind = kRumourHappening;
        rumour.indexA = Rand_Next() % kHappeningsDrawn;
    } else if (Rand_Next() % 8 == 1 && governorKind < 7) {
        rumour.kind = kRumourGovernor;
        // Governor rumours are grouped kRumoursPerGovernorKind to a kind, and one of the first
        // four in that kind's group is picked.
        rumour.indexA = governorKind * kRumoursPerGovernorKind + Rand_Next() % 4;
    } else if (Rand_Next() % 8 == 1) {
        rumour.kind = kRumourGovernor;
        rumour.indexA = governorKind * kRumoursPerGovernorKind + Rand_Next() % 4;
    } else {
        rumour.kind = kRumourTavernTalk;
        rumour.indexA = Rand_Next() % kTavernOpeningsDrawn;
        rumour.indexB = Rand_Next() % kTavernEndingsDrawn;
    }
    Port_SetRumour(rumour);
}

void Rumour(Composer& out, int32_t place) {
    out.Icon(ICON_RUMOUR);
    // A negative kind means no rumour is kept yet, so the first build of the visit chooses one.
    if (Port_Rumour().kind < 0) ChooseRumour(place);
    const PortRumour rumour = Port_Rumour();
    std::string text = Port_RumourText(rumour.kind, rumour.indexA, rumour.indexB);
    // An empty rumour text leaves the icon with no text below it.
    if (!text.empty()) out.Text(std::move(text), 15);
}

// Each call draws a fresh number, so each phrase gated by it in NationSentence is decided on its
// own.
bool OneInFour() { return Rand_Next() % 4 == 1; }

// Builds own nation, an optional worsens or improves phrase, the relation phrase and the other
// nation. A chosen change event replaces the whole sentence with own, change, other; later tests
// overwrite earlier ones, so planned attacks beat a treaty, and a treaty beats peace.
std::string NationSentence(uint32_t own, uint32_t other) {
    const uint8_t now = gNationRelations[own][other];
    const uint8_t before = gPrevNationRelations[own][other];
    std::string sentence(News_NationName(own));
    if (now < before && OneInFour()) sentence += kNewsWorsens;
    if (now > before && OneInFour()) sentence += kNewsImproves;
    // One of two phrase sets is chosen at random for the relation wording.
    const uint32_t set = Rand_Next() % 2 == 1 ? 1 : 0;
    sentence += News_RelationPhrase(set, now);
    sentence += News_NationName(other);
    std::string_view change;
    if (before == 0 && now != 0 && OneInFour()) change = kNewsMadePeace;
    if (before != 0 && now == 0 && OneInFour()) change = kNewsDeclaredWar;
    // The sum is computed in int, so the uint8 values do not wrap; e.g. before 5 and now 8
    // qualifies, before 5 and now 7 does not.
    if (now > before + 2 && OneInFour()) change = kNewsSignedTreaty;
    if (now < before && now < 3 && Rand_Next() % 8 == 1) change = kNewsPlansAttacks;
    if (!change.empty()) {
        sentence = std::string(News_NationName(own));
        sentence += change;
        sentence += News_NationName(other);
    }
    return Cp(sentence);
}

void News(Composer& out, uint8_t nation) {
    // A nation at or past kNewsNationCount gets no news section at all, not even the icon.
    if (nation >= kNewsNationCount) return;
    out.Icon(ICON_DIPLOMACY);
    // One sentence for each other news nation, then the text of each dated event of this nation
    // that holds on today's date.
    for (uint32_t other = 0; other < kNewsNationCount; ++other) {
        if (other != nation) out.Text(NationSentence(nation, other), 10);
    }
    for (const NationNewsEntry& entry : News_NationEvents(nation)) {
        if (News_EventHolds(entry, gDate)) out.Text(Cp(entry.text), 10);
    }
}

// "Trois navires anglais ": the fleet size in words (in digits past eleven) and its nation.
std::string FleetEntry(int32_t size, uint8_t side) {
    const std::string_view word = Entry(kCountWords, size);
    // Sizes outside 0..11 print as digits; e.g. 14 gives "14 navires " followed by the adjective.
    std::string entry = word.empty() ? std::to_string(size) : Cp(word);
    entry += size > 1 ? " navires " : " navire ";
    // An out-of-range side gives an empty adjective, which leaves only the trailing space.
    entry += Cp(size > 1 ? Entry(kPluralAdjectives, side) : Entry(kSingularAdjectives, side));
    entry += ' ';
    return entry;
}

// True for a non-player fleet leader that is in port, bound for this town and holding a berth;
// both flag bits must be set.
bool MooredHere(const ShipObject* ship, int32_t place) {
    constexpr uint32_t kMoored = OF_IN_PORT | OF_FLEET_LEADER;
    return ship->header.side != kSidePlayer && (ship->header.flags & kMoored) == kMoored &&
           ship->destinationTown == place && ship->berth != -1;
}

// Always adds the gap and the icon, but a town of size 0 ends the section there with no text.
// Entries are paired two to a line, the first of each pair followed by tabs, and an odd last entry
// is flushed after the loop.
void MooredFleets(Composer& out, int32_t place) {
    out.Gap(kIconStep);
    out.Icon(ICON_FLEETS);
    if (gTowns[static_cast<size_t>(place)].size == 0) return;
    std::string line;
    bool any = false;
    bool second = false;
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = object->nextOfType) {
        const ShipObject* ship = Ship_From(object);
        if (!MooredHere(ship, place)) continue;
        // The heading is added once, just before the first moored fleet's entry.
        if (!any) out.Text(Cp("Les flottes suivantes sont amarrées ici : "), 0);
        any = true;
        line += FleetEntry(ship->memberCount, ship->header.side);
        if (second) {
            out.Text(std::move(line), 0);
            line.clear();
        } else {
            line += "\t\t\t";
        }
        second = !second;
    }
    if (!line.empty()) out.Text(std::move(line), 0);
    if (!any) out.Text(Cp("Aucune autre flotte n'est actuellement amarrée ici."), 0);
}

void TownPart(Composer& out, int32_t place) {
    // The title is drawn at y 5, and the text below it starts at y 80.
    out.Title(gTownNames[static_cast<size_t>(place)], kTextLeft, kTextLeft + 75);
    History(out, place);
    // Bit 0 of the governor flags adds the line about the officer still ruling the town.
    if (Port_Governor(place).flags & 1) out.Text(Cp("Votre Officier dirige toujours cette ville."), 15);
    Attitude(out, place);
    LastVisit(out, place);
    Rumour(out, place);
    News(out, gTowns[static_cast<size_t>(place)].nation);
    // One result drives two lines: the prize-court line before the moored fleets and the exemption
    // line after them.
    const bool exempt = Port_TaxExempt(place);
    if (exempt) out.Text(Cp("La cour des prises de ce port prélèvera une part de vos profits."), 15);
    MooredFleets(out, place);
    if (exempt) {
        out.Text(Cp("Votre Lettre de Marque vous dispense des taxes dans ce port. "), 15);
    } else {
        out.Text(
            Cp("Vous payez les taxes portuaires qui s'élèvent à  ") + std::to_string(Port_DailyTaxAmount()) + " pesos.",
            15);
    }
}

// Totals over Land_FleetShips for the beach summary; menAboard is kept apart from the four crew
// counts and feeds the provision levels.
struct FleetSums {
    int32_t ships = 0;
    int32_t sailors = 0;
    int32_t troops = 0;
    int32_t gunners = 0;
    int32_t officers = 0;
    int32_t menAboard = 0;
    std::array<int32_t, 4> provisions{};  // rations, fruit, cattle, rum, in tons
};

constexpr std::array<uint8_t, 4> kProvisionGoods = {kGoodRations, kGoodFruit, kGoodCattle, kGoodRum};
constexpr std::array<std::string_view, 4> kProvisionNames = {"Rations", "Fruits", "Bétail", "Rhum"};

FleetSums SumFleet() {
    FleetSums sums;
    for (const ShipObject* ship : Land_FleetShips()) {
        ++sums.ships;
        sums.menAboard += ship->menAboard;
        sums.sailors += ship->sailors;
        sums.troops += ship->troops;
        sums.gunners += ship->gunners;
        sums.officers += ship->officers;
        for (size_t n = 0; n < kProvisionGoods.size(); ++n) {
            // Summed in float and clamped to about two billion either way, so the conversion back
            // to int32 cannot overflow.
            const float total = static_cast<float>(sums.provisions[n]) + ship->cargo[kProvisionGoods[n]];
            sums.provisions[n] = static_cast<int32_t>(std::clamp(total, -2.0e9f, 2.0e9f));
        }
    }
    return sums;
}

// Prefixes a space, so a label and its value read as "Marins 12".
std::string Number(int32_t value) { return " " + std::to_string(value); }

void BeachPart(Composer& out) {
    out.Title("Plage", 6, 6 + 50);
    const FleetSums s = SumFleet();
    out.Text("Total de Navires" + Number(s.ships), 0);
    // Total crew is the sum of the four crew kinds, not menAboard.
    out.Text("Equipage Total" + Number(s.sailors + s.troops + s.gunners + s.officers), 0);
    out.Text("Marins" + Number(s.sailors) + "  Troupes" + Number(s.troops), 0);
    out.Text("Canonniers" + Number(s.gunners) + "  Officiers" + Number(s.officers), 10);
    // Morale is shown as the volunteer percentage, and the press-ganged share is 100 minus it.
    const int32_t volunteers = gCampaign.morale;
    out.Text(
        "Volontaires" + Number(volunteers) + " Pour cent   " + Cp("Racolés") + Number(100 - volunteers) + " Pour cent",
        10);
    for (size_t n = 0; n < kProvisionNames.size(); ++n) {
        // Each provision's level word depends on its tons, the men aboard and that good's
        // consumption rate.
        const std::string_view level = Provision_LevelWord(s.provisions[n], s.menAboard, gPlayConsum[n]);
        // Only the last provision line gets 10 pixels of space below it.
        out.Text(Cp(kProvisionNames[n]) + " " + std::string(level), n + 1 == kProvisionNames.size() ? 10 : 0);
    }
    // Widened to int64 so the multiplied shares cannot overflow: the player gets five shares, the
    // officers three and the crew one.
    const auto share = static_cast<int64_t>(Plunder_ComputeShare());
    out.Text("Votre part " + std::to_string(share * 5), 0);
    out.Text("Officiers " + std::to_string(share * 3), 0);
    out.Text("Part Equipage " + std::to_string(share), 0);
    // Standing above 25 shows 100; otherwise it is four times the standing, e.g. a standing of 20
    // shows 80.
    const int32_t loyalty = gCampaign.standing > 25 ? 100 : gCampaign.standing * 4;
    out.Text(Cp("Loyauté") + Number(loyalty) + " Pour cent", 0);
}

bool TownPartPlace(int32_t place) { return place >= 0 && place <= kLastTownPart; }

// Null when there is no display or font table, and callers then skip drawing.
const FontEntry* ScreenFont(int32_t index) {
    return gDisplay && gDisplay->fontTable ? &gDisplay->fontTable[index] : nullptr;
}

// Centres the text in a box from x 5 that is the width less 15 wide and returns the next y: the
// drawn height plus the piece's after. With no font, y still advances by after alone.
int32_t DrawText(Surface* surface, const ClipRect& clip, const InfoPiece& piece, int32_t y, int32_t width) {
    const FontEntry* font = ScreenFont(kTextFont);
    if (!font) return y + piece.after;
    const TextBox box{kTextLeft, y, width - kTextRightMargin, kPortInfoLines};
    const int32_t height = Font_DrawTextBox(surface, &clip, box, font->glyphs, font->defaultFlags | FONT_CENTRE_X,
                                            piece.text, &font->colours, Port_ShadeTable(), 0, &font->kerning);
    return y + height + piece.after;
}

// Centred on half of the width less 10, at the title's own y, held in piece.value.
void DrawTitle(Surface* surface, const ClipRect& clip, const InfoPiece& piece, int32_t width) {
    const FontEntry* font = ScreenFont(kTitleFont);
    if (!font) return;
    Font_DrawText(surface, &clip, font->glyphs, (width - 10) / 2, piece.value, font->defaultFlags | FONT_CENTRE_X,
                  piece.text, &font->colours, Port_ShadeTable(), &font->kerning);
}

void DrawIcon(Surface* surface, const ClipRect& clip, int32_t frame, int32_t y) {
    // A missing bank, entry or frame skips the icon, and the caller still advances y.
    if (!gPortBank || kIconEntry >= gPortBank->entries.size()) return;
    SpriteBankEntry& entry = gPortBank->entries[kIconEntry];
    // The entry must load before its frames are read.
    if (!Sprite_LoadEntry(&entry) || frame >= static_cast<int32_t>(entry.frames.size())) return;
    Sprite_Draw(surface, &clip, &entry.frames[static_cast<size_t>(frame)], clip.left + kIconX, y);
}
}  // namespace

void Port_ReleaseInfoSurface() {
    for (SpriteBankEntry& entry : gPortInfoSurface.entries) {
        Surface_Release(entry.surface);
        entry.surface = nullptr;
        entry.flags = SE_NOT_LOADED;
    }
}

std::string Port_BiographyText(std::span<const uint8_t> file) {
    if (file.size() < 2) return {};
    return {file.begin(), file.end() - 2};
}

std::vector<uint8_t> Port_BiographyFile(std::string_view text) {
    std::vector<uint8_t> file(text.begin(), text.end());
    file.push_back('\r');
    file.push_back('\n');
    return file;
}

std::vector<InfoPiece> Port_ComposeInfoText() {
    Composer out;
    const int32_t place = gCampaign.currentTown;
    if (TownPartPlace(place)) {
        TownPart(out, place);
    } else {
        BeachPart(out);
    }
    return out.Take();
}

// Composing runs even when no surface exists, so the rumour choice and the random draws take place
// either way.
int32_t Port_BuildInfoText(const ClipRect& clip, int32_t width) {
    const std::vector<InfoPiece> pieces = Port_ComposeInfoText();
    // With no entries the pieces are still walked, so the height is still computed.
    Surface* surface = gPortInfoSurface.entries.empty() ? nullptr : gPortInfoSurface.entries[0].surface;
    if (surface) Gfx_ClearSurface(surface, 0);
    int32_t y = kTextLeft;
    for (const InfoPiece& piece : pieces) {
        switch (piece.kind) {
            case InfoPieceKind::Title:
                if (surface) DrawTitle(surface, clip, piece, width);
                // A title sets y outright rather than adding to it, so it resets the running
                // position.
                y = piece.after;
                break;
            case InfoPieceKind::Icon:
                if (surface) DrawIcon(surface, clip, piece.value, y);
                y += kIconStep;
                break;
            case InfoPieceKind::Text: y = surface ? DrawText(surface, clip, piece, y, width) : y + piece.after; break;
            case InfoPieceKind::Gap: y += piece.value; break;
        }
    }
    // The beach and home-country summary report a fixed 100 instead of the measured y.
    return TownPartPlace(gCampaign.currentTown) ? y : kBeachInfoHeight;
}
