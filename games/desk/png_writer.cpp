#include "games/desk/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace desk {

std::string SavePng(const std::vector<uint32_t>& picture, int32_t width, int32_t height, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "cannot encode " + path;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = picture[size_t(y) * size_t(width) + size_t(x)];
            row[size_t(x) * 3] = png_byte(c >> 16), row[size_t(x) * 3 + 1] = png_byte(c >> 8);
            row[size_t(x) * 3 + 2] = png_byte(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 ? "" : "cannot write " + path;
}

std::string SaveScreenPng(Desk& desk, const std::string& path, RECT area) {
    const desk::ScreenConfig& screen = desk.Screen();
    area = RECT{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, screen.width),
                std::min<LONG>(area.bottom, screen.height)};
    if (area.left >= area.right || area.top >= area.bottom) return "cannot write " + path + ": nothing to show";
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    std::vector<uint32_t> picture(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture[size_t(y) * size_t(width) + size_t(x)] = desk.ColourAt(area.left + x, area.top + y);
    return SavePng(picture, width, height, path);
}

}  // namespace desk
