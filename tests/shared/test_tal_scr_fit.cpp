/*
 * Tests the two window-fitting functions on a 1920 by 1080 screen. FitRect keeps a window's size
 * and shifts it so its left and top edges stay on the screen, its right edge within it and its
 * bottom edge at least 30 pixels above the screen's bottom; when a window is larger than that
 * room, the right and bottom limits win. FitSize cuts a wanted size down to a room in each
 * dimension, and reports scrolling when the least size still does not fit.
 */
#include "tal_scr_fit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

constexpr ScreenRect kScreen{0, 0, 1920, 1080};

// One named FitRect case: the window as given and where it must end up.
struct FitCase {
    const char* what;
    ScreenRect window;
    ScreenRect fitted;
};

class FitRectTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitRectTest, PullsTheWindowBackOntoTheScreen) {
    EXPECT_EQ(FitRect(GetParam().window, kScreen), GetParam().fitted);
}

// Worked cases: 1700 + 500 passes 1920, so x becomes 1420; 900 + 300 passes 1050, so y becomes
// 750. A 2000-wide window ends at 1920 - 2000 = -80, and a 1200-tall one at 1050 - 1200 = -150.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRectTest,
    testing::Values(
        FitCase{"on the screen: stays", {100, 200, 500, 300}, {100, 200, 500, 300}},
        FitCase{"touching every edge: stays", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        FitCase{"left edge at -50", {-50, 200, 500, 300}, {0, 200, 500, 300}},
        FitCase{"top edge above the screen", {100, -7, 500, 300}, {100, 0, 500, 300}},
        // Right edge meets the screen's right edge, bottom edge 30 above the bottom.
        FitCase{"dragged to the lower right", {1700, 900, 500, 300}, {1420, 750, 500, 300}},
        FitCase{"one pixel past the bottom", {100, 781, 500, 300}, {100, 750, 500, 300}},
        FitCase{"wider than the screen", {-10, 0, 2000, 300}, {-80, 0, 2000, 300}},
        FitCase{"taller than the screen", {0, 10, 500, 1200}, {0, -150, 500, 1200}}),
    [](const testing::TestParamInfo<FitCase>& info) {
        // Test parameter names may hold only letters, digits and underscores, so every other
        // character of the case's description becomes an underscore.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(FitRect, KeepsToAScreenThatDoesNotStartAtTheOrigin) {
    // A second screen to the right of a first one, 1920 wide.
    ScreenRect second{1920, 0, 1280, 1024};
    // The left edge at 1800 lies before the screen's start at 1920, so the window moves to x 1920
    // with its y kept.
    EXPECT_EQ(FitRect({1800, 100, 400, 300}, second), (ScreenRect{1920, 100, 400, 300}));
    // The right limit is 1920 + 1280 - 400 = 2800 and the bottom limit 1024 - 30 - 300 = 694.
    EXPECT_EQ(FitRect({3000, 900, 400, 300}, second), (ScreenRect{2800, 694, 400, 300}));
}

// One FitSize case: wanted size, least acceptable size, and the expected size with its scrolling
// flag.
struct SizeCase {
    const char* what;
    ScreenSize wanted;
    ScreenSize least;
    WindowFit fit;
};

class FitSizeTest : public testing::TestWithParam<SizeCase> {};

// A room 1280 x 688: a 1920 x 1080 screen at 1.5 times, less a title bar.
TEST_P(FitSizeTest, CutsTheWindowDownToTheRoom) {
    EXPECT_EQ(FitSize(GetParam().wanted, GetParam().least, {1280, 688}), GetParam().fit);
}

// A dimension over the room is cut to the room; scrolling is reported when the least size exceeds
// the room, as 700 over 688 or 1300 over 1280.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitSizeTest,
    testing::Values(
        SizeCase{"fits: keeps its size", {645, 590}, {645, 590}, {{645, 590}, false}},
        SizeCase{"exactly the room", {1280, 688}, {1280, 688}, {{1280, 688}, false}},
        SizeCase{"too tall, can shrink", {620, 760}, {300, 400}, {{620, 688}, false}},
        SizeCase{"too wide, can shrink", {1400, 500}, {600, 400}, {{1280, 500}, false}},
        SizeCase{"cannot shrink enough: scrolls", {645, 700}, {645, 700}, {{645, 688}, true}},
        SizeCase{"too narrow a room: scrolls", {1300, 300}, {1300, 300}, {{1280, 300}, true}}),
    [](const testing::TestParamInfo<SizeCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
