/*
 * Holds the trial's speeches as compile-time strings: fixed-size arrays where the text varies with
 * the case, and single strings where one wording serves every trial. Because each constant is
 * inline constexpr in a header, every file that includes it shares one definition. An array's
 * length is part of its type, so a caller picking an entry must keep its index below that length:
 * 0..3 for the arrest, guilty and acquittal texts, 0..2 for the cell texts and 0..1 for the
 * amnesty texts.
 */
#pragma once
// The trial's speeches, as UTF-8 (shown as Windows-1252).
#include <array>

// By arrest reason 1..4: seized by a governor's guards, captured at sea, arrested at the prize
// court, arrested in port.
inline constexpr std::array<const char*, 4> kArrestTexts = {
    "Les gardes du gouverneur vous saisissent et vous emmènent.  "
    "Vous êtes mis aux arrêts de rigueur. Toutes vos possessions sont confisquées, vos hommes sont dispersés et vous "
    "êtes jeté en prison en attendant votre procès.",
    "Vous êtes ramené à terre, sans équipage ni butin. On vous fait parader enchaîné dans les rues de la ville, puis "
    "vous êtes jeté en prison en attendant votre procès.",
    "Vous arrivez à la cour des prises pour verser une partie de votre butin. Cependant, vous êtes mis aux arrêts sous "
    "l'accusation d'acte de tricherie et de trahison pour avoir attaqué un vaisseau de vos employeurs en pleine mer.  "
    "Votre flotte et votre cargaison sont saisies et vos hommes sont racolés pour leurs crimes. Vous êtes traîné en "
    "disgrâce et jeté au cachot en attendant d'être jugé pour trahison.",
    "Vous êtes mis aux arrêts de rigueur. Toutes vos possessions sont confisquées, vos hommes sont dispersés et vous "
    "êtes jeté en prison en attendant votre procès.",
};
// One wording with no index to choose. The captain's letter of marque comes from the court's
// enemies, so the speech says the detention lasts until the war with those employers ends, not
// until a verdict.
inline constexpr const char* kPrisonerOfWarText =
    "Nous reconnaissons la Lettre de Marque qui vous a été délivrée par nos odieux ennemis, capitaine. Nous vous "
    "considérerons, par conséquent, comme un prisonnier de guerre maintiendrons votre détention jusqu'à la fin des "
    "hostilités qui nous opposent actuellement à vos employeurs.";
// The cell: the judge's envoy, the old quartermaster, and the governor who visits a famous captain.
inline constexpr std::array<const char*, 3> kCellTexts = {
    "Votre geôle est froide, sombre et humide. La faim vous tenaille constamment et les gardes vous traitent comme un "
    "animal. Vous êtes très soulagé lorsqu'une date est finalement arrêtée pour votre procès. Un matin, un envoyé du "
    "juge vous rend une visite surprise pour discuter votre éventuel désir de faire une donation à certaines personnes "
    "influentes.",
    "Vous passez des jours et des nuits interminables dans votre cachot. Vous perdez la notion du temps à mesure que "
    "les mois semblent passer. Finalement, la date de votre procès est arrêtée. La veille au soir, votre vieux "
    "quartier maître vous rend une visite surprise et vous propose de soudoyer le juge pour vous.",
    "Nuit et jour se mélangent. Vous vous languissez des rayons du soleil et du souffle du vent en attendant que la "
    "date de votre procès soit fixée. En raison de votre grande célébrité, le gouverneur en personne vous rend visite "
    "et vous offre de parler au juge si vous acceptez de lui payer une 'amende'.",
};
// A single sentence with no variants: the trial day arrives, and the judge hears the prosecution's
// witnesses and gives his verdict.
inline constexpr const char* kTrialDayText =
    "Le jour de votre procès arrive. Le juge écoute attentivement les témoignages de l'accusation et rend son verdict.";
// The Lord Protector's amnesty, then a monarch's.
inline constexpr std::array<const char*, 2> kAmnestyTexts = {
    "Bien que vous ayez commis de grands péchés, nous respectons l'amnistie qui vous a été délivrée par le "
    "Lord-protecteur et par la grâce de Dieu, et vous pardonnons vos crimes passés.",
    "Bien que vous soyez un traître, un brigand et un pirate, il est de notre devoir de respecter la lettre qui vous a "
    "été remise sous l'autorité de notre illustre monarque et de pardonner vos crimes passés. Ceci était un "
    "avertissement sans équivoque, et j'espère que vous saurez quitter cette vie de criminel pour embrasser celle d'un "
    "honnête homme.",
};
// Four death sentences, one per charge: seeking a governor's favour by dishonest means, unprovoked
// piracy against an honest fleet, betraying a letter of marque granted by the court's own nation,
// and treachery with brigandage and piracy. Each ends with the body hung in chains as an example.
inline constexpr std::array<const char*, 4> kGuiltyTexts = {
    "Vous avez été reconnu coupable d'avoir tenté d'obtenir des faveurs illégitimes de la part d'un gouverneur par des "
    "moyens malhonnêtes. Pour cela et pour les divers crimes en haute mer qui nous ont été rapportés, vous êtes "
    "condamné à être mené de cette cour au lieu de votre exécution pour y être publiquement pendu par le cou jusqu'à "
    "ce que mort s'ensuive. Votre corps sera ensuite décroché puis suspendu avec des chaînes à titre d'exemple.",
    "Vous avez été reconnu coupable de piraterie pour avoir attaqué la flotte d'un honnête homme sans avoir reçu de "
    "provocation. Vous êtes condamné à être mené de cette cour au lieu de votre exécution pour y être publiquement "
    "pendu par le cou jusqu'à ce que mort s'ensuive. Votre corps sera ensuite décroché puis suspendu avec des chaînes "
    "à titre d'exemple.",
    "Monsieur, vous êtes une disgrâce pour notre glorieuse nation. Vos lâches attaques sur nos loyaux sujets ont signé "
    "votre perte. Vous avez trahi la Lettre de Marque qui vous fût décernée de bonne fois et connaîtrez pour cela la "
    "mort que nous réservons aux traîtres. Votre dépouille sera suspendue par des chaînes à titre d'exemple.",
    "Vous avez été reconnu coupable de traîtrise, brigandage et piraterie. Vous êtes un ennemi commun à l'espèce "
    "humaine tout entière. Vous êtes condamné à être mené de cette cour au lieu de votre exécution pour y être "
    "publiquement pendu par le cou jusqu'à ce que mort s'ensuive. Votre corps sera ensuite décroché puis suspendu avec "
    "des chaînes à titre d'exemple.",
};
// The governor's last-minute stay, followed by an amnesty; there is one wording only.
inline constexpr const char* kReprieveText =
    "A la toute dernière minute, le gouverneur vous accorde un sursis, suivi d'une amnistie !";
// The hanging's closing line; there is one wording only.
inline constexpr const char* kHangingText =
    "Tout comme bien des frères de la côte, vous finissez vos jours en dansant au bout d'une corde.";
// Four acquittals. The entries at indices 1 and 3 are the same string, so choosing either shows
// the same speech. Only index 2 sends the captain back to loyal service.
inline constexpr std::array<const char*, 4> kAcquittalTexts = {
    "C'est une grande infortune que les innocentes remarques de ce bienveillant capitaine aient été si mal "
    "interprétées. Vous êtes libéré et innocenté de toutes les charges qui pèsent contre vous.",
    "Je crois que ce vaillant marin s'est vu injustement calomnié par des coquins. Il n'existe pas la plus petite "
    "preuve qu'il ait jamais été un pirate.",
    "Ce très noble navigateur a été victime de rumeurs fallacieuses. Nul doute que c'est une ruse de nos diaboliques "
    "ennemis. Vous êtes absolument innocent de toutes les charges qui pèsent contre vous. Allez, et reprenez vos "
    "loyaux services, capitaine.",
    "Je crois que ce vaillant marin s'est vu injustement calomnié par des coquins. Il n'existe pas la plus petite "
    "preuve qu'il ait jamais été un pirate.",
};
// A short notice, not a speech: there is nothing to offer as a bribe.
inline constexpr const char* kNothingToOfferText = "Vous n'avez rien à offrir en pot de vin.";
// A place label rather than a speech, naming a secret beach.
inline constexpr const char* kSecretBeachText = "Une plage secrète";
