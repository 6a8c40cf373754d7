/*
 * Compresses rows of blue-green-red bytes into a JPEG file through libjpeg. The picture goes to a
 * temporary file beside the target, and CommitTemporaryFile then receives both names and whether
 * encoding and closing succeeded.
 */
#include "platform/jpeg/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/files/temporary_file.h"
#include "platform/jpeg/jpeg_error_manager.h"

namespace platform {
namespace {

using jpeg::ErrorManager;
using jpeg::OnError;

void Silent(j_common_ptr) {}

// No C++ objects with destructors live in this frame: it is left by longjmp on error.
bool Encode(std::FILE* file, int width, int height, const uint8_t* bgr) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = Silent;
    // Set before the first libjpeg call that can fail, so that the jump has a live frame to land
    // in.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so it must be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bgr + size_t(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool EncodeJpegFileBgr(const std::string& path, int width, int height, const uint8_t* bgr) {
    if (path.empty() || width <= 0 || height <= 0 || !bgr || width > 65500 || height > 65500)
        return false;
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = Encode(file, width, height, bgr);
    // fclose stands first so that the file is closed after a failed encoding too, and a failed
    // last flush also counts as failure.
    ok = std::fclose(file) == 0 && ok;
    return CommitTemporaryFile(temporary, path, ok);
}

} // namespace platform
