#include "settings/SettingsFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pivro {
namespace {

// A variable's bytes as the system gives them, when they form an absolute path. The
// base-directory rules say a relative XDG_CONFIG_HOME is invalid and must be ignored; a relative
// HOME is no better: taken as it is, either would make the settings depend on the working folder.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// The account's home folder from the password database.
std::string AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    const std::string home = found->pw_dir;
    return !home.empty() && home[0] == '/' ? home : std::string();
}

std::string HomeFolder() {
    std::string home = AbsoluteVariable("HOME");
    return home.empty() ? AccountHome() : home;
}

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

std::string UserConfigFolder() {
    const std::string configHome = AbsoluteVariable("XDG_CONFIG_HOME");
    if (!configHome.empty()) return WithoutTrailingSeparators(configHome);
    const std::string home = WithoutTrailingSeparators(HomeFolder());
    if (home.empty()) return std::string();
    return (home == "/" ? std::string() : home) + "/.config";
}

std::string DataFolder(const std::string& base) {
    std::string folder = base;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "Kerlin'Soft/Pivro/";
}

bool MakeOneFolder(const std::string& folder) { return ::mkdir(folder.c_str(), 0777) == 0; }

void CreateFolders(const std::string& path, const MakeFolder& make) {
    std::string current = !path.empty() && path[0] == '/' ? "/" : "";
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) {
            current += path.substr(start, end - start) + '/';
            struct stat info {};
            if (::stat(current.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                start = end + 1;
                continue;
            }
            if (!make(current)) return;
        }
        start = end + 1;
    }
}

std::string MakeSettingsPath() {
    const std::string folder = DataFolder(UserConfigFolder());
    CreateFolders(folder);
    return folder + "paramètres.txt";
}

} // namespace pivro
