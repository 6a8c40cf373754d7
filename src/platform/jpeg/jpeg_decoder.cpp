#include "platform/jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/jpeg/jpeg_error_manager.h"

namespace platform {
namespace {

using jpeg::ErrorManager;
using jpeg::OnError;

// A picture whose data ends early, at the end of the input or at a marker before its rows are
// all there, is refused rather than filled up with grey.
void OnMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// A progressive picture is held whole as coefficients before its first row comes out. Its first
// scans code every block of every component in at least one bit, so a picture with more blocks
// than eight per byte of input cannot be backed by it, and is refused before that memory is
// taken. Arithmetic coding can go below a bit per block and is left to libjpeg.
bool CoefficientsFitTheInput(const jpeg_decompress_struct& info, size_t size) {
    if (!info.progressive_mode || info.arith_code)
        return true;
    uint64_t blocks = 0;
    for (int i = 0; i < info.num_components; ++i)
        blocks += uint64_t(info.comp_info[i].width_in_blocks) * info.comp_info[i].height_in_blocks;
    return blocks <= uint64_t(size) * 8;
}

// Kept free of C++ objects with destructors: the error path leaves it through longjmp.
bool Decode(jpeg_decompress_struct& info, ErrorManager& err, const uint8_t* data, size_t size,
            int& width, int& height, std::vector<uint8_t>& bgr) {
    if (setjmp(err.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.out_color_space = JCS_EXT_BGR;
    if (info.image_width == 0 || info.image_height == 0 ||
        size_t(info.image_width) * info.image_height > size_t(8192) * 8192 ||
        !CoefficientsFitTheInput(info, size))
        return false;
    if (!jpeg_start_decompress(&info) || info.output_components != 3)
        return false;
    width = int(info.output_width);
    height = int(info.output_height);
    size_t stride = size_t(width) * 3;
    // Rows are taken as they arrive, so that a header that promises more than the data holds
    // costs no more than the rows really decoded.
    while (info.output_scanline < info.output_height) {
        bgr.resize(stride * (size_t(info.output_scanline) + 1));
        JSAMPROW row = bgr.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpegBgr(const uint8_t* data, size_t size, int& width, int& height,
                   std::vector<uint8_t>& bgr) {
    width = height = 0;
    bgr.clear();
    if (!data || size < 4)
        return false;
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    bool ok = Decode(info, err, data, size, width, height, bgr);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        width = height = 0;
        bgr.clear();
    }
    return ok;
}

} // namespace platform
