#pragma once
// The town battle's people and their effects as the battle screen loads them from its bank tables:
// small figures, grey for the town and blue for the landing party, in 16 facings (the animation
// index is the facing sector) with the frames the actions time by: a blow or shot lands at frame
// 4, a grenade leaves the hand at frame 6, an arrow at frame 2, and the gun fires at frame 10. The
// gun's frames carry its crew as parts tagged 1 to 4 and the points of its two overlays (muzzle
// smoke 1, fuse 2) as parts without a sprite; the projectile bank holds the grenade (animation 11),
// the mortar bomb (7) and the arrow or shell (2); the blasts, the gun's smoke and the fuse.

// Writes every bank above over the screen's placeholder figures (the battle screen's writer calls it
// after writing them, so a later call changes nothing); false when a bank is not a row of the
// screen's tables or cannot be written.
bool DemoPeople_WriteFiles();
