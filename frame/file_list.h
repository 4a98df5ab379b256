// Depth-first listing of every file under a folder, each folder once, at
// most platform::kMostListedEntries entries. A folder that cannot be
// read ends the program with a message and exit status 1.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> GetFileList(std::string folder);
