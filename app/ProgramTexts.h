#pragma once

// The names and texts the program shows or looks for.
inline constexpr const char* ProductCaption = "Orbelle Poker";
inline constexpr const char* ClientIniName = "Client.ini";
inline constexpr const char* SkinFileName = "Resources.xml";
inline constexpr const char* ResFileName = "res.xml";
inline constexpr const char* TerminatedSuffix = "\nThe application will be terminated.";
inline constexpr const char* MainDialogFailedText = "Main dialog creation failed!\n";
