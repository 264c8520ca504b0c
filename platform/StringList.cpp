#include "platform/StringList.h"

#include "platform/CaseFold.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <QFile>
#include <algorithm>
#include <QSaveFile>
#include <QString>

namespace pivro {

std::size_t MaxLineCount(std::string_view bytes) {
    std::size_t ends = 0;
    for (char c : bytes) ends += (c == '\n') | (c == '\r');
    return ends + 1;
}

std::string_view ReadRemaining(TStream& stream, std::string& storage) {
    if (const auto bytes = stream.RemainingInMemory()) return *bytes;
    const std::size_t remaining = stream.Size() - stream.Position();
    storage.assign(remaining, '\0');
    stream.ReadBuffer(storage.data(), remaining);
    return storage;
}

void TStringList::LoadFromStream(TStream& stream) {
    std::string storage;
    LoadFromBytes(ReadRemaining(stream, storage));
}

void TStringList::LoadFromBytes(std::string_view bytes) {
    entries_.clear();
    entries_.reserve(MaxLineCount(bytes));
    SplitLines(bytes, [&](std::size_t begin, std::size_t end) { entries_.emplace_back(bytes.substr(begin, end - begin)); });
}

void TStringList::LoadFromFile(const std::string& path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) throw EFOpenError("Impossible d'ouvrir le fichier " + path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw EReadError("Erreur de lecture du flux");
    LoadFromBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string TStringList::Text() const {
    std::string text;
    std::size_t size = 0;
    for (const auto& entry : entries_) size += entry.size() + 2;
    text.reserve(size);
    for (const auto& entry : entries_) {
        text += entry;
        text += "\r\n";
    }
    return text;
}

void TStringList::SaveToFile(const std::string& path) const {
    const std::string text = Text();
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly)) throw EFCreateError("Impossible de créer le fichier " + path);
    const auto written = file.write(text.data(), static_cast<qint64>(text.size()));
    if (written != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        throw EWriteError("Erreur d'écriture dans le flux");
    }
    // commit() flushes and renames; a full disk shows up here at the latest.
    if (!file.commit()) throw EWriteError("Erreur d'écriture dans le flux");
}

const std::string& TStringList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EListError("Indice de liste hors limites (" + std::to_string(index) + ")");
    return entries_[static_cast<std::size_t>(index)];
}

int TStringList::IndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (EqualIgnoringCase(entries_[i], text)) return static_cast<int>(i);
    return -1;
}

} // namespace pivro
