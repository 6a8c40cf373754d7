#pragma once
// Data of the Korean service that the text services leave to configuration. Read at start-up
// from the settings file, below the client's key (g_regKeyPath) in the machine-wide hive,
// "\Service":
//   "EmbedFont1" to "EmbedFont9": the decorative face files of "System/Font", in loading order;
//   "EmbedFontReference": the address those files are bound to, and "EmbedFontAllowed1" to
//     "EmbedFontAllowed4" the addresses this client accepts as that;
//   "Gm2Account1" to "Gm2Account5" (DWORDs): the operator accounts whose characters get the
//     second operator sprite set.
// Missing values are left out; without any the service starts without these faces and
// operators.

void LoadKoreanServiceSettings();
