#pragma once

#include <string>

// The path of a new, empty file with a unique name starting "orb" in folder
// (the system's temporary folder when folder is empty), made by the caller's
// user alone; an empty text when it cannot be made.
std::string MakeTempFileName(const std::string& folder = {});

// The name pattern that MakeTempFileName fills in for folder.
std::string TempFilePattern(const std::string& folder);
