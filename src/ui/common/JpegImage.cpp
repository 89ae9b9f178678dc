/*
 * Decodes a JPEG file row by row into a raw RGB buffer and returns a QImage copy of it. Success
 * and a libjpeg error meet at the same cleanup, and only a finished decode yields a picture.
 */
#include "ui/common/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace vialtrix::ui {

namespace {

// libjpeg reports a fatal error through this handler: jump back instead of exiting.
struct ErrorManager {
    // Must stay the first member: OnError casts the pointer to it back to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

}  // namespace

QImage DecodeJpegFile(const QString& path) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file) return {};
    jpeg_decompress_struct info{};
    ErrorManager error{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnError;
    // Only plain data lives across the jump: the pixels go into a malloc'd buffer.
    unsigned char* volatile pixels = nullptr;
    // Changed after setjmp and read after a jump, so without volatile their values would be
    // indeterminate.
    volatile int width = 0, height = 0;
    volatile bool decoded = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        width = static_cast<int>(info.output_width);
        height = static_cast<int>(info.output_height);
        pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 3));
        if (pixels) {
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = pixels + static_cast<size_t>(info.output_scanline) * width * 3;
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            decoded = true;
        }
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    QImage image;
    // The QImage only borrows the buffer freed below, hence the copy. The stride is given because
    // rows are unpadded: 5 pixels take 15 bytes, not 16.
    if (decoded) image = QImage(pixels, width, height, width * 3, QImage::Format_RGB888).copy();
    std::free(pixels);
    return image;
}

}  // namespace vialtrix::ui
