// Pictures read from the program's resources: with their format named, so that only the image
// plugin that format needs is loaded, and, for the ones the first frame shows, decoded ahead
// on a thread of their own while the start-up waits on the window system.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace pivro {

struct PictureFile {
    QString path;
    const char* format;  // "jpg", "png", "bmp"
};

// The picture, decoded now; a null image if it cannot be read. Left to guess a format (or
// handed one that no plugin claims, such as PNG or BMP, which the toolkit reads itself), the
// toolkit would load every image plugin installed to ask each whether it reads the file.
QImage ReadPicture(const QString& path, const char* format);

// Starts decoding the pictures on a thread of their own; DecodedPicture takes the results.
// Called once, before the pictures are needed.
void DecodeAhead(std::vector<PictureFile> files);

// The picture: the one decoded ahead (waiting for the thread if it is not done yet), which is
// handed out once, or, for any other, decoded now.
QImage DecodedPicture(const QString& path, const char* format);

} // namespace pivro
