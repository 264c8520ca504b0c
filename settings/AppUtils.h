// Where the settings live: the per-user base folder and the game's data folder below it.
#pragma once

#include <string>

namespace pivro {

// The per-user configuration folder ($XDG_CONFIG_HOME or ~/.config on Linux, the application
// data folder on Windows), UTF-8, without a trailing separator; empty when the system has none.
std::string GetProgramFilesDir();

// The data folder: the base folder followed by "/Kerlin'Soft/Pivro/" (relative when the base is empty).
std::string DataFolder(const std::string& base);

// Creates each missing folder of path, outermost first; stops quietly at the first that fails.
void CreateFolders(const std::string& path);

// The start-up steps: data folder worked out and created, then the full path of "paramètres.txt".
std::string MakeSettingsPath();

} // namespace pivro
