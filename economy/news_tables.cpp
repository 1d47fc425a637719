/*
 * Holds the fixed French news texts and looks them up by index; each lookup returns an empty view
 * or span when the index falls outside its table. Nations are numbered 0..4 in the same order in
 * the event switch and in the name table, so a nation's event list and its name pair up. A caller
 * walks a nation's span and tests each entry against the campaign date with News_EventHolds. The
 * ranges of different entries may overlap, so several can hold at once. The relation phrases begin
 * and end with a space, so each fits between two nation names.
 */
#include "economy/news_tables.h"

#include <array>
#include <tuple>

namespace {
// British events. Each row reads start month, start year, end month, end year, text. Ranges may
// touch or overlap: month 5 of 1685 lies within both the death of Charles II (1..5) and Monmouth's
// rising (5..8), so both hold then.
constexpr std::array<NationNewsEntry, 28> kBritishNews{{
    {2, 1625, 5, 1625, "Le roi Jacques est mort. Charles Ier monte sur le trône d'Angleterre."},
    {4, 1625, 11, 1625, "La peste ravage Londres ; la cour a fui la ville."},
    {7, 1628, 10, 1628, "Le duc de Buckingham a été assassiné à Portsmouth."},
    {2, 1629, 6, 1629, "Le roi a dissous le Parlement et entend gouverner seul."},
    {10, 1640, 2, 1641, "Le roi a dû convoquer un nouveau Parlement, qui lui tient tête."},
    {3, 1642, 3, 1643, "Une guerre civile a éclaté en Angleterre !"},
    {6, 1644, 9, 1644, "Les troupes du Parlement ont écrasé l'armée du roi à Marston Moor."},
    {5, 1645, 8, 1645, "L'armée royale a été mise en déroute à Naseby."},
    {0, 1649, 4, 1649, "Le roi Charles Ier a été décapité à Londres ! L'Angleterre est désormais une république."},
    {9, 1651, 2, 1652, "Le Parlement a voté l'Acte de navigation, qui ferme les ports anglais aux navires étrangers."},
    {6, 1652, 3, 1654, "L'Angleterre et la Hollande se font la guerre sur toutes les mers."},
    {11, 1653, 3, 1654, "Olivier Cromwell a été proclamé Lord Protecteur d'Angleterre."},
    {4, 1655, 10, 1655, "Une flotte anglaise a pris la Jamaïque aux Espagnols."},
    {8, 1658, 11, 1658, "Olivier Cromwell est mort ; son fils Richard lui succède."},
    {4, 1660, 9, 1660, "Charles II est rentré à Londres. La monarchie est restaurée !"},
    {1, 1665, 3, 1666, "Londres est sinistrée par une vaste épidémie. Les gens y meurent par milliers."},
    {8, 1666, 11, 1666, "Un grand incendie a réduit Londres en cendres."},
    {5, 1667, 8, 1667, "Les Hollandais ont remonté la Medway et brûlé la flotte anglaise à l'ancre."},
    {2, 1672, 1, 1674, "L'Angleterre est de nouveau en guerre contre la Hollande."},
    {8, 1678, 5, 1679, "On parle d'un complot papiste contre le roi ; Londres est en émoi."},
    {1, 1685, 5, 1685, "Le roi Charles II est mort. Son frère Jacques II monte sur le trône."},
    {5, 1685, 8, 1685, "Le duc de Monmouth s'est soulevé contre le roi ; il a été vaincu et décapité."},
    {10, 1688, 3, 1689, "Guillaume d'Orange a débarqué en Angleterre ; le roi Jacques II s'est enfui en France."},
    {6, 1690, 9, 1690, "Le roi Guillaume a battu les partisans de Jacques II sur la Boyne."},
    {2, 1702, 8, 1702, "Le roi Guillaume est mort. La reine Anne lui succède."},
    {10, 1703, 1, 1704, "Une effroyable tempête a ravagé l'Angleterre et coulé de nombreux navires dans la Manche."},
    {4, 1707, 9, 1707, "L'Angleterre et l'Écosse sont désormais unies en un seul royaume : la Grande-Bretagne."},
    {8, 1720, 3, 1721, "La Compagnie des mers du Sud a fait faillite ; la moitié de Londres est ruinée."},
}};

// French events. The cardinal's death runs from month 11 of 1642 to month 2 of 1643, across the
// year end; the tuple comparison in News_EventHolds needs no special case for that.
constexpr std::array<NationNewsEntry, 14> kFrenchNews{{
    {8, 1627, 9, 1628, "Les troupes du roi assiègent les protestants de La Rochelle."},
    {4, 1635, 10, 1635, "La France a déclaré la guerre à l'Espagne."},
    {11, 1642, 2, 1643, "Le cardinal de Richelieu est mort."},
    {4, 1643, 9, 1643, "Le roi Louis XIII est mort ; son fils, un enfant de cinq ans, devient Louis XIV."},
    {7, 1648, 2, 1649, "La Fronde a éclaté : Paris se soulève contre le cardinal Mazarin."},
    {10, 1659, 3, 1660, "La France et l'Espagne ont signé la paix des Pyrénées."},
    {2, 1661, 6, 1661, "Le cardinal Mazarin est mort ; le jeune roi gouvernera désormais seul."},
    {4, 1664, 9, 1664, "Le roi a fondé la Compagnie des Indes occidentales."},
    {5, 1672, 11, 1672, "Les armées du roi ont envahi la Hollande."},
    {4, 1682, 9, 1682, "La cour s'est installée dans le nouveau palais de Versailles."},
    {9, 1685, 2, 1686, "Le roi a révoqué l'édit de Nantes ; les protestants fuient le royaume."},
    {3, 1693, 5, 1694, "Une terrible famine frappe la France ; les campagnes se meurent."},
    {0, 1709, 3, 1709, "Un hiver terrible glace la France ; les rivières et même la mer gèlent."},
    {8, 1715, 11, 1715, "Le Roi-Soleil est mort. Son arrière-petit-fils, un enfant de cinq ans, devient Louis XV."},
}};

// Spanish events. The succession war entry stays current for almost eleven years, from month 4 of
// 1702 to month 3 of 1713.
constexpr std::array<NationNewsEntry, 6> kSpanishNews{{
    {8, 1628, 1, 1629, "La flotte du trésor a été capturée par les Hollandais à Matanzas ; Madrid est consternée."},
    {5, 1640, 11, 1641, "La Catalogne et le Portugal se sont soulevés contre le roi d'Espagne."},
    {0, 1648, 5, 1648, "L'Espagne a dû reconnaître l'indépendance des Provinces-Unies."},
    {8, 1665, 1, 1666, "Le roi Philippe IV est mort ; son fils Charles II n'a que quatre ans."},
    {10, 1700, 3, 1701, "Le roi Charles II est mort sans héritier ; le duc d'Anjou devient Philippe V."},
    {4, 1702, 3, 1713, "La guerre de Succession déchire l'Espagne ; les prétendants se disputent le trône."},
}};

// Dutch events. The Tromp entry ends in month 0 of 1640, the first month of that year, because
// months count from 0. The 1628 treasure fleet and the 1667 Medway rows share their ranges with
// the Spanish and British rows that tell the same event from the other side.
constexpr std::array<NationNewsEntry, 10> kDutchNews{{
    {8, 1628, 1, 1629, "Piet Heyn a capturé la flotte espagnole du trésor ; Amsterdam est en liesse."},
    {1, 1637, 5, 1637, "Le prix des tulipes s'est effondré ; bien des marchands sont ruinés."},
    {9, 1639, 0, 1640, "L'amiral Tromp a détruit une grande flotte espagnole aux Dunes."},
    {0, 1648, 5, 1648, "L'Espagne a enfin reconnu l'indépendance des Provinces-Unies."},
    {6, 1652, 3, 1654, "Les Provinces-Unies et l'Angleterre se font la guerre sur toutes les mers."},
    {8, 1664, 1, 1665, "Les Anglais se sont emparés de la Nouvelle-Amsterdam."},
    {5, 1667, 8, 1667, "L'amiral de Ruyter a brûlé la flotte anglaise dans la Medway !"},
    {5, 1672, 11, 1672,
     "Année du désastre : la France et l'Angleterre envahissent les Provinces-Unies ; les frères de Witt ont été "
     "massacrés."},
    {3, 1676, 7, 1676, "L'amiral de Ruyter est mort au combat en Méditerranée."},
    {10, 1688, 2, 1689, "Le stathouder Guillaume a pris la mer pour s'emparer de la couronne d'Angleterre."},
}};

// Danish events, the shortest list. The first entry stays current for over four years, from month
// 4 of 1625 to month 5 of 1629.
constexpr std::array<NationNewsEntry, 4> kDanishNews{{
    {4, 1625, 5, 1629, "Le roi Christian IV mène ses armées en Allemagne contre l'Empereur."},
    {0, 1658, 2, 1658, "Les Suédois ont traversé les détroits gelés et menacent Copenhague."},
    {9, 1660, 2, 1661, "Le roi Frédéric III a été proclamé souverain absolu du Danemark."},
    {5, 1711, 1, 1712, "La peste ravage Copenhague ; un tiers de la ville a péri."},
}};

// Five rumours per governor kind (coward, proud, warlike, lawful, greedy, dishonest, soldier,
// unknown, pirate); the rumours drawn are the first four of a row.
constexpr std::array<std::string_view, 45> kGovernorRumours{{
    "On murmure que le gouverneur tremble à la seule vue d'une voile pirate.",
    "Il se dit que le gouverneur était autrefois un officier militaire, mais qu'il se tient dorénavant à l'écart des "
    "ennuis.",
    "Le gouverneur ne quitte jamais sa résidence sans une escorte de vingt soldats, dit-on.",
    "Les marchands se plaignent que le gouverneur cède à quiconque élève la voix.",
    "On raconte que le gouverneur a fait murer les fenêtres de sa chambre par peur des assassins.",
    "Le gouverneur se vante sans cesse de ses ancêtres et de leurs hauts faits.",
    "On dit que le gouverneur ne reçoit que ceux qui se présentent en habit de cour.",
    "Le gouverneur aurait fait peindre son portrait trois fois cette année.",
    "Il paraît que le gouverneur ne pardonne jamais une offense, si petite soit-elle.",
    "Le gouverneur se croit promis à de plus hautes charges et méprise cette colonie.",
    "Le gouverneur passe ses journées à inspecter les remparts et les canons du fort.",
    "On dit que le gouverneur rêve de mener lui-même une expédition contre l'ennemi.",
    "Le gouverneur paie bien les capitaines qui rapportent des prises ennemies.",
    "Il se murmure que le gouverneur a réclamé des renforts à la mère patrie.",
    "Le gouverneur ne parle que de guerre et de gloire à ses dîners.",
    "Le gouverneur fait pendre les voleurs sur la place du marché chaque semaine.",
    "On dit que le gouverneur connaît chaque article de loi par cœur.",
    "Le gouverneur a juré de débarrasser ces eaux de tous les forbans.",
    "Les contrebandiers évitent ce port depuis l'arrivée du gouverneur.",
    "Il paraît que le gouverneur a fait arrêter son propre neveu pour une dette impayée.",
    "On dit que le gouverneur prélève sa part sur chaque tonneau débarqué au port.",
    "Le gouverneur accepte volontiers les présents, surtout quand ils sont en or.",
    "Il se dit que le gouverneur a fait doubler les taxes pour remplir ses coffres.",
    "Le gouverneur fermerait les yeux sur bien des choses pour une bourse bien garnie.",
    "On raconte que le gouverneur cache un trésor dans les caves de sa résidence.",
    "Le gouverneur n'a jamais tenu une promesse, à ce que l'on raconte.",
    "On murmure que le gouverneur traite en secret avec les ennemis de sa couronne.",
    "Le gouverneur aurait vendu deux fois la même concession à des planteurs.",
    "Méfiez-vous du gouverneur : il sourit à ceux qu'il compte trahir.",
    "On dit que le gouverneur falsifie les registres du port.",
    "Le gouverneur est un vieux soldat qui a servi dans toutes les guerres de son roi.",
    "On dit que le gouverneur dort encore avec son épée à portée de main.",
    "Le gouverneur exerce lui-même la garnison chaque matin.",
    "Il paraît que le gouverneur porte une balle de mousquet dans l'épaule depuis vingt ans.",
    "Le gouverneur respecte les hommes de courage, quelle que soit leur bannière.",
    "Personne ne sait grand-chose du gouverneur, qui ne se montre guère.",
    "On dit que le gouverneur vit reclus et ne reçoit personne.",
    "Le gouverneur est arrivé depuis peu et nul ne sait encore ce qu'il vaut.",
    "Les habitants se demandent qui gouverne vraiment cette ville.",
    "On raconte que le gouverneur est souvent malade et garde la chambre.",
    "On murmure que le gouverneur fut jadis lui-même un flibustier.",
    "Le gouverneur accueille les corsaires à bras ouverts, pourvu qu'ils partagent.",
    "Il paraît que le gouverneur a encore des amis parmi les frères de la côte.",
    "Le gouverneur boit le rhum avec les marins dans les tavernes du port.",
    "On dit que le gouverneur a acheté sa charge avec l'or d'un galion espagnol.",
}};

// Indexed by the same nation numbers as News_NationEvents. Each name carries its article, so it
// can stand directly before or after a relation phrase.
constexpr std::array<std::string_view, kNewsNationCount> kNationNames{"l'Angleterre", "la France", "l'Espagne",
                                                                      "la Hollande", "le Danemark"};

// Two sets of six phrases, each row indexed by relation level from war (0) to alliance (5). Every
// phrase opens and ends with a space, so it sits between two names: name 0, then set 0 level 0,
// then name 1 reads "l'Angleterre est en guerre contre la France". Set 1 words the same levels as
// intentions or reports rather than as the present standing.
constexpr std::array<std::array<std::string_view, kRelationLevelCount>, 2> kRelationPhrases{{
    {" est en guerre contre ", " est actuellement hostile envers ", " maintient une trêve difficile avec ",
     " est en paix avec ", " a conclu un accord de commerce et d'assistance mutuelle avec ",
     " a maintenant établi une solide alliance avec "},
    {" a des intentions hostiles envers ", " a récemment menacé ", " ne croit pas à la paix actuelle avec ",
     " pense pouvoir maintenir la paix avec ", " est allié avec ",
     " comploterait des actions navales conjointes avec "},
}};
}  // namespace

// Maps a nation to its table through a switch. The span views a constexpr array with static
// storage, so it stays valid for the whole run. Any nation above 4 gets an empty span, which a
// loop over it simply skips.
std::span<const NationNewsEntry> News_NationEvents(uint32_t nation) {
    switch (nation) {
        case 0: return kBritishNews;
        case 1: return kFrenchNews;
        case 2: return kSpanishNews;
        case 3: return kDutchNews;
        case 4: return kDanishNews;
        default: return {};
    }
}

// Compares (year, month) pairs lexicographically, year first. Example: for entry {10, 1640, 2,
// 1641} and a date in month 0 of 1641, (1640,10) <= (1641,0) <= (1641,2), so the entry holds;
// month 3 of 1641 fails the upper bound. A start month of 12 sorts after every month of its year
// and before month 0 of the next, so it behaves as the next year's first month.
bool News_EventHolds(const NationNewsEntry& entry, const CampaignDate& date) {
    const auto now = std::tuple{date.year, uint16_t{date.month}};
    return std::tuple{entry.startYear, entry.startMonth} <= now && now <= std::tuple{entry.endYear, entry.endMonth};
}

// Bounds-checked against the 45 rumours. The index is 5 x kind + n, so kind 2 with n 3 reads entry
// 13. Past the table an empty view comes back instead of a read outside the array.
std::string_view News_GovernorRumour(uint32_t index) {
    return index < kGovernorRumours.size() ? kGovernorRumours[index] : std::string_view{};
}

// Checked against the table's size, so any nation from 5 up yields an empty view.
std::string_view News_NationName(uint32_t nation) {
    return nation < kNationNames.size() ? kNationNames[nation] : std::string_view{};
}

// Both indices are checked before the two-level lookup; set 2 and up, or level 6 and up, give an
// empty view.
std::string_view News_RelationPhrase(uint32_t set, uint32_t level) {
    if (set >= kRelationPhrases.size() || level >= kRelationLevelCount) return {};
    return kRelationPhrases[set][level];
}
