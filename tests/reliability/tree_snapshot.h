#pragma once

#include <map>
#include <string>

// Every file under a folder, by its path relative to it ("soups/INDEX.MME"), with its bytes.
using TreeSnapshot = std::map<std::string, std::string>;

TreeSnapshot SnapshotTree(const std::string& folder);

// The bytes of a file in a snapshot, or nullptr when it is not there.
const std::string* FileIn(const TreeSnapshot& snapshot, const std::string& path);
