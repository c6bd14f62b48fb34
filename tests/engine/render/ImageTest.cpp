/*
 * Tests writing images to PNG files and reading them back, and how failures are reported. The
 * round trip compares raw bytes with and without alpha, while the fixture test tries bad targets
 * and bad input and then looks at what is left on disk. Both work in a temporary folder named
 * after the process id, so parallel runs don't collide.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("swellbound_image_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The fixture's test provokes failures on purpose, so logging is off until TearDown sets
        // it to Info.
        engine::Log::SetLevel(engine::LogLevel::Off);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetLevel(engine::LogLevel::Info);
    }
    // Fills all four channels with values that vary by position: ramps in red, green and alpha,
    // and a one-pixel chessboard in blue.
    static engine::Image Pattern(int w, int h) {
        engine::Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.SetPixel(x, y,
                             engine::Color(x / float(w), y / float(h), (x ^ y) & 1 ? 1.0f : 0.0f,
                                           (x + y) / float(w + h)));
        return img;
    }
    fs::path dir;
};

TEST(Image, PngRoundTripKeepsEveryPixelWithAndWithoutAlpha) {
    auto dir = fs::temp_directory_path() / ("swellbound_png_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Image src(37, 19);  // odd sizes catch row-stride mistakes
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 37; ++x) {
            // Four bytes per pixel, rows without padding: pixel (2, 1) starts at (1 * 37 + 2) * 4
            // = 156. Red, green and alpha stay within a byte (36 * 7 = 252, 18 * 13 = 234, 255 -
            // 36 = 219); blue wraps, as 36 * 18 = 648 is stored as 136.
            std::uint8_t* p = src.Data() + (y * 37 + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>(x * y);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    ASSERT_TRUE(src.WritePng((dir / "rgba.png").string(), true));
    engine::Image back;
    ASSERT_TRUE(back.ReadPng((dir / "rgba.png").string()));
    ASSERT_EQ(back.Width(), 37);
    ASSERT_EQ(back.Height(), 19);
    EXPECT_EQ(back.Pixels(), src.Pixels());

    // The second argument leaves alpha out of the file. The same Image object is read into again,
    // so this also shows that a read replaces the earlier pixels.
    ASSERT_TRUE(src.WritePng((dir / "rgb.png").string(), false));
    ASSERT_TRUE(back.ReadPng((dir / "rgb.png").string()));
    for (int i = 0; i < 37 * 19; ++i) {
        EXPECT_EQ(back.Pixels()[i * 4 + 0], src.Pixels()[i * 4 + 0]);
        EXPECT_EQ(back.Pixels()[i * 4 + 2], src.Pixels()[i * 4 + 2]);
        EXPECT_EQ(back.Pixels()[i * 4 + 3], 255) << "RGB files read back opaque";
    }
    // The top row is the first row of the file: a flipped encoder would swap these.
    EXPECT_EQ(back.GetPixel(0, 0).g, 0.0f);
    // The last row holds 18 * 13 = 234 in green, and 234 / 255 is about 0.92.
    EXPECT_GT(back.GetPixel(0, 18).g, 0.9f);
    fs::remove_all(dir);
}

TEST_F(ImageTest, FailedWritesAndBadFilesReportFalseAndLeaveNothingBehind) {
    engine::Image img = Pattern(8, 8);
    fs::path existing = dir / "keep.png";
    ASSERT_TRUE(img.WritePng(existing.string()));
    auto before = fs::file_size(existing);

    // A missing folder: the write fails and no temporary file appears anywhere.
    EXPECT_FALSE(img.WritePng((dir / "missing" / "x.png").string()));
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // An empty image is refused before the old file is touched.
    engine::Image empty;
    EXPECT_FALSE(empty.WritePng(existing.string()));
    EXPECT_EQ(fs::file_size(existing), before);

    // A folder, a FIFO or a device in the target's place is never replaced by the picture.
    fs::create_directories(dir / "folder.png");
    // Opening a FIFO for writing normally blocks until a reader appears, so a writer that simply
    // opened its target could hang here.
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    for (const fs::path& target : {dir / "folder.png", dir / "fifo.png", fs::path("/dev/null")})
        EXPECT_FALSE(img.WritePng(target.string())) << target;
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    std::ofstream(dir / "junk.png") << "not a png at all";
    engine::Image back;
    EXPECT_FALSE(back.ReadPng((dir / "junk.png").string()));
    EXPECT_FALSE(back.ReadPng((dir / "nothing.png").string()));
    // Runs after all the failed writes, so it catches a temporary file left by whichever one.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp");
}

}  // namespace
