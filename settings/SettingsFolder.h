// Where the settings live: the per-user base folder and the game's data folder below it.
#pragma once

#include <functional>
#include <string>

namespace pivro {

// The per-user configuration folder: $XDG_CONFIG_HOME when it is an absolute path, otherwise
// .config in the home folder ($HOME when it is an absolute path, otherwise the account's home
// from the password database). Its bytes are kept as the system gives them, whatever their
// encoding; no trailing separator; empty when the system gives no home folder.
std::string UserConfigFolder();

// The data folder: the base folder followed by "/Kerlin'Soft/Pivro/" (relative when the base is empty).
std::string DataFolder(const std::string& base);

// Makes one folder (its path's bytes as they are); false when it cannot.
using MakeFolder = std::function<bool(const std::string& folder)>;
bool MakeOneFolder(const std::string& folder);

// Creates each missing folder of path with make, outermost first; stops quietly at the first
// that fails, since the deeper ones would only fail after it.
void CreateFolders(const std::string& path, const MakeFolder& make = MakeOneFolder);

// The start-up steps: data folder worked out and created, then the full path of "paramètres.txt".
std::string MakeSettingsPath();

} // namespace pivro
