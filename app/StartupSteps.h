#pragma once

// Start-up steps that fill the process-wide values of the client; each runs
// once, on the user-interface thread, in the order the entry function gives.

// The token of the last successful login, from the binary value
// "LastSessionAuth" of the user's key "Software\Orbelle Poker" (made when
// missing), decrypted, into lastSessionAuth of ClientConfig. A missing value,
// one of another type or one that does not read leaves it as it was.
void LoadLastSessionAuth();

// g_HandOverButtons from the skin option "HandOverButtons" of "appearance":
// on for exactly "true". A skin without the option throws its read error.
// Runs before any window is built.
void ApplyAppearanceOptions();

// The avatar and club background caches in the user's cache folder, and the
// client that fills them. Throws std::runtime_error when a folder cannot be
// made.
void CreateCacheFolders();

// Overwrites the remembered password's bytes and frees them.
void WipeRememberedPassword();
