#include "settings/AppUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pivro {

std::string GetProgramFilesDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base.toStdString();
}

std::string DataFolder(const std::string& base) {
    std::string folder = base;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "Kerlin'Soft/Pivro/";
}

void CreateFolders(const std::string& path) {
    const QString target = QString::fromStdString(path);
    QStringList parts = target.split(u'/', Qt::SkipEmptyParts);
    QString current = target.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        current += part + u'/';
        if (QFileInfo(current).isDir()) continue;
        if (!QDir().mkdir(current)) return;
    }
}

std::string MakeSettingsPath() {
    const std::string folder = DataFolder(GetProgramFilesDir());
    CreateFolders(folder);
    return folder + "paramètres.txt";
}

} // namespace pivro
