// Replacing a file's content in one step: the new bytes go into a temporary file beside it,
// which is renamed over it once written and flushed, so a failure or a crash midway leaves the
// previous file as it was.
#pragma once

#include <string>
#include <string_view>

namespace pivro {

// The name a path leads to once the symbolic links of its last part are followed (a relative
// target is taken from the link's folder); the path itself when it is no link or leads to
// nothing. Empty when the links nest deeper than the system follows them (a loop).
std::string FollowLinks(const std::string& path);

// Replaces the regular file at path, or the one a link there leads to, or creates it when
// there is none, with bytes. Anything else at the end of the links (a device, a FIFO, a socket,
// a folder) is left untouched and fails with "Impossible de créer le fichier %s", as does a
// temporary file that cannot be made; bytes that cannot all be written and flushed fail with
// "Erreur d'écriture dans le flux". An existing file keeps its permissions. Once the new file
// is in place, the temporary files that earlier saves left behind are removed. An end signal
// (SIGTERM, SIGHUP, SIGINT) that comes meanwhile waits for the end of the save (EndSignalsHeld).
void ReplaceFile(const std::string& path, std::string_view bytes);

// Whether name is one of the temporary names given beside base: base, a full stop and six
// letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view base);

// Removes, from the folder of path, the temporary files of saves that never reached their
// rename (killed midway): names of the temporary pattern beside the file's own name, regular
// files of the user with a single name, that no save holds open now (each save locks its
// temporary file until it has renamed it). Anything else is left alone.
void RemoveStrayTemporaries(const std::string& path);

// The same beside the file path leads to, as a save there would: run at start-up, so that
// what a killed save left (SIGKILL between the temporary file's making and its rename) is gone
// before the player sees anything.
void RemoveKilledSaves(const std::string& path);

} // namespace pivro
