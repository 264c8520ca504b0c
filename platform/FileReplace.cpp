#include "platform/FileReplace.h"

#include "platform/Exceptions.h"
#include "platform/Process.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pivro {
namespace {

constexpr int kMaxLinkDepth = 40;  // as deep as the kernel itself follows links
constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomPart = 6;
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Folder (with its final '/', empty for the working folder) and last part of a path.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool IsNameCharacter(char c) { return kNameCharacters.find(c) != std::string_view::npos; }

std::string RandomPart() {
    static std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string part(kRandomPart, ' ');
    for (char& c : part) c = kNameCharacters[pick(device)];
    return part;
}

// A new temporary file beside target, locked for the time of the save; -1 when none can be made.
int CreateTemporary(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = target + "." + RandomPart();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Nothing there, or a regular file: what a save may replace.
bool ReplaceableOrMissing(const std::string& target, struct stat& info, bool& exists) {
    exists = ::lstat(target.c_str(), &info) == 0;
    if (!exists) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

// Removes path when it is a stray temporary file, while holding its lock.
void RemoveIfStray(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    // A save still writing holds its lock: only files nobody holds are strays. The name must
    // still lead to the file that was checked.
    const bool stray = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
                       opened.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
                       named.st_dev == opened.st_dev;
    if (stray) ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0) return current;  // not a link, or nothing there
        const std::string next(target, static_cast<std::size_t>(n));
        current = !next.empty() && next[0] == '/' ? next : SplitPath(current).first + next;
    }
    return std::string();
}

bool IsTemporaryName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + 1 + kRandomPart || name.substr(0, base.size()) != base || name[base.size()] != '.')
        return false;
    for (const char c : name.substr(base.size() + 1))
        if (!IsNameCharacter(c)) return false;
    return true;
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const auto createError = [&] { return FileCreateError("Impossible de créer le fichier " + path); };
    const std::string target = FollowLinks(path);
    struct stat old {};
    bool exists = false;
    if (target.empty() || !ReplaceableOrMissing(target, old, exists)) throw createError();
    // From the temporary file's making to its rename or removal, an end signal waits: cut
    // short there, the save would leave the temporary file behind.
    const EndSignalsHeld held;
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) throw createError();
    if (exists) ::fchmod(fd, old.st_mode & 07777);
    const auto abandon = [&] {
        ::unlink(temporary.c_str());
        ::close(fd);
    };
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        abandon();
        throw WriteError("Erreur d'écriture dans le flux");
    }
    // Checked again just before the rename: something else may have taken the file's place.
    struct stat now {};
    bool stillThere = false;
    if (!ReplaceableOrMissing(target, now, stillThere)) {
        abandon();
        throw createError();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        abandon();
        throw WriteError("Erreur d'écriture dans le flux");
    }
    ::close(fd);  // the lock goes with it, once the temporary name is gone
    RemoveStrayTemporaries(target);
}

void RemoveKilledSaves(const std::string& path) {
    const std::string target = FollowLinks(path);
    if (!target.empty()) RemoveStrayTemporaries(target);
}

void RemoveStrayTemporaries(const std::string& path) {
    const auto [folder, base] = SplitPath(path);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, base)) continue;
        RemoveIfStray(folder + entry->d_name);
    }
    ::closedir(dir);
}

} // namespace pivro
