#pragma once
// JPEG pictures of the program folder, decoded by libjpeg.
#include <QImage>
#include <QString>

namespace vialtrix::ui {

// The picture of a JPEG file; a null image when the file is missing or not a JPEG.
QImage DecodeJpegFile(const QString& path);

}  // namespace vialtrix::ui
