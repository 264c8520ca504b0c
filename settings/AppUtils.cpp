#include "settings/AppUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pivro {

std::string GetProgramFilesDir() {
    // The base-directory rules say a relative XDG_CONFIG_HOME is invalid and must be ignored;
    // taken as it is, it would make the settings depend on the working folder.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isRelativePath(configHome)) return (QDir::homePath() + "/.config").toStdString();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base.toStdString();
}

std::string DataFolder(const std::string& base) {
    std::string folder = base;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "Kerlin'Soft/Pivro/";
}

bool MakeOneFolder(const std::string& folder) { return QDir().mkdir(QString::fromStdString(folder)); }

void CreateFolders(const std::string& path, const MakeFolder& make) {
    const QString target = QString::fromStdString(path);
    QStringList parts = target.split(u'/', Qt::SkipEmptyParts);
    QString current = target.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        current += part + u'/';
        if (QFileInfo(current).isDir()) continue;
        if (!make(current.toStdString())) return;
    }
}

std::string MakeSettingsPath() {
    const std::string folder = DataFolder(GetProgramFilesDir());
    CreateFolders(folder);
    return folder + "paramètres.txt";
}

} // namespace pivro
