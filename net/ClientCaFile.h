#pragma once

#include <string>

// The extra certificate authority file that the client trusts besides the
// system's store: key "CAFile" of section [Connection] in the settings file at
// iniPath (names compared without regard to case, as the system's profile
// calls do). A relative path is taken from the settings file's folder. Empty
// when the file, the key or its value is missing.
std::string ReadClientCaFile(const std::string& iniPath);
