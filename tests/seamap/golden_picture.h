#pragma once
// Pictures compared byte for byte with the small BMPs in tests/seamap/golden. Run the tests with
// BRINEMARK_WRITE_GOLDENS=1 to rewrite the goldens after a deliberate change (CI never sets it),
// then look at the pictures before committing them. Header only, so that the threaded tests, which
// are built alone under ThreadSanitizer, can use it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/files/bmp.h"
#include "engine/platform/surface.h"

// The goldens carry a palette of greys, whatever palette drew them: only the indices are compared.
inline Palette GoldenGreyPalette() {
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint8_t level = static_cast<uint8_t>(i);
        palette[i] = PaletteEntry{level, level, level, 0};
    }
    return palette;
}

// The rows firstRow .. firstRow + rows - 1, columns firstColumn .. + columns - 1 of an 8-bit picture.
inline std::vector<uint8_t> CropPicture(const uint8_t* pixels, int32_t pitch, int32_t firstColumn, int32_t firstRow,
                                        int32_t columns, int32_t rows) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int32_t row = firstRow; row < firstRow + rows; ++row) {
        const uint8_t* start = pixels + static_cast<ptrdiff_t>(row) * pitch + firstColumn;
        out.insert(out.end(), start, start + columns);
    }
    return out;
}

inline void ExpectGolden(const char* name, const std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    const std::vector<uint8_t> bytes = Bmp_Write(layout, GoldenGreyPalette(), pixels);
    const std::filesystem::path path = std::filesystem::path(BRINEMARK_TEST_SOURCE_DIR) / "golden" / name;
    if (std::getenv("BRINEMARK_WRITE_GOLDENS")) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::vector<uint8_t> golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(golden == bytes) << name << " differs from its golden picture";
}
