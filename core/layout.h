#pragma once
// Where everything sits in the two windows, in pixels at 96 dots per inch,
// and the window classes, control IDs and private message that the
// end-to-end tests look up.
namespace varnwick::layout {

struct Box {
    int left;
    int top;
    int width;
    int height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

inline constexpr int main_width = 331;
inline constexpr int main_height = 369;

inline constexpr Box help_spot{11, 11, 25, 25};
inline constexpr Box close_spot{313, 7, 16, 9};
inline constexpr Box preset_selector{165, 40, 129, 21};
inline constexpr Box enable_spot{301, 40, 17, 17};
inline constexpr Box disable_spot{301, 64, 17, 17};
inline constexpr Box checklist{37, 63, 257, 289};
inline constexpr Box main_bar{8, 357, 313, 7};

inline constexpr int progress_width = 738;
inline constexpr int progress_height = 47;
inline constexpr Box progress_bar{8, 40, 720, 4};

inline constexpr int id_checklist = 101;
inline constexpr int id_preset_selector = 102;
inline constexpr int id_help_spot = 103;
inline constexpr int id_close_spot = 104;
inline constexpr int id_enable_spot = 105;
inline constexpr int id_disable_spot = 106;
inline constexpr int id_main_bar = 107;
inline constexpr int id_progress_bar = 201;

inline constexpr const char* main_class_name = "VarnwickMain";
inline constexpr const char* progress_class_name = "VarnwickProgress";
inline constexpr const char* bar_class_name = "VarnwickBar";
inline constexpr const char* spot_class_name = "VarnwickSpot";

// Asks a bar for its current width in pixels: WM_USER + 1, the first number
// past those the system keeps for itself (the Win32 side checks it).
inline constexpr unsigned bar_get_width = 0x0400 + 1;

} // namespace varnwick::layout
