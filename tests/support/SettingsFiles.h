// Small file helpers for the settings-file tests: writing and reading a file's bytes, the
// names a folder holds, the default settings' lines, and what a path names.
#pragma once

#include "platform/StringList.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <sys/stat.h>

namespace pivro {

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file's bytes, "<missing>" when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The files of a folder, hidden ones too, by name.
inline QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The lines of the default settings file.
inline StringList DefaultLines() {
    StringList lines;
    for (const char* w : {"6", "7", "10", "50"}) lines.Add(w);
    return lines;
}

// The kind of what a path names itself, links not followed: "link", "file", "folder", "FIFO",
// "socket", "character device" or "missing".
inline QString KindOf(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0) return "missing";
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISREG(info.st_mode)) return "file";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISFIFO(info.st_mode)) return "FIFO";
    if (S_ISSOCK(info.st_mode)) return "socket";
    if (S_ISCHR(info.st_mode)) return "character device";
    return "other";
}

} // namespace pivro
