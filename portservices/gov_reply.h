#pragma once
// The governor's reply to an offer, and the audience's text panel.

// Applies the audience state's reply kind to the campaign.
void GovTalk_GovernorReply();
// With a text: the text panel shows it followed by a line feed (two for a mission reply); the
// audience state's own text is shown unchanged. With null the panel is emptied.
void GovTalk_ShowText(const char* text);
