/*
 * Builds the scrolling caption text and shortens it from the front. The caller keeps the string
 * between ticks and passes it back to marquee_step, which cuts it until 3 characters or fewer are
 * left and then puts the refill text in its place. Both texts share the help pieces, so a change
 * there shows in both.
 */
#include "app/marquee.h"

#include <array>
#include <string_view>

namespace varnwick {

namespace {

// The gap before a text is kept as a count; the views point at string literals, which live as long
// as the program.
struct Piece {
    std::size_t spaces_before;
    std::string_view text;
};

constexpr std::string_view product_banner = "- - -|Varnwick|- - -";

// The help text after the opening "Scanning files....." and the banner.
constexpr std::array<Piece, 11> help_pieces = {{
    {5, "Deus Ex:Invisible War IBD texture overrider."},
    {5, "Works by scanning for custom DDS files in multiple DX:IW directories."},
    {5, "Then scans IBDs for reference."},
    {5, "A check means a DDS is enabled (override)."},
    {5, "You enable/disable manually by checking/unchecking from the list."},
    {5, "A progressbar will show up at lower window region."},
    {5, "Custom presets are allowed, see presets.ini in VARNWICK.EXE directory."},
    {5, "By selecting a preset, preset DDS will be enabled/disabled."},
    {5, "You can manually edit presets as you see fit."},
    {10, "Program accepts command line arguments: varnwick.exe preset silent"},
    {5, "Preset is the actual preset name, and will accept spaces, for instance 'no textures'. "
        "If included, 'silent' means no messagebox and the program will quit right after "
        "processing the preset. You will still have a progressbar."},
}};

void append(std::string& out, const Piece& piece) {
    out.append(piece.spaces_before, ' ');
    out += piece.text;
}

void append_help(std::string& out) {
    for (const auto& piece : help_pieces) {
        append(out, piece);
    }
}

} // namespace

std::string initial_marquee_text() {
    std::string text;
    append(text, {5, "Scanning files....."});
    append(text, {19, product_banner});
    append_help(text);
    append(text, {5, "Presets can also be disabled:"});
    append(text, {3, "varnwick.exe preset silent disable"});
    text.append(11, ' ');
    return text;
}

// Gives the number of DDS files, which the opening text, made before the scan, cannot know.
std::string refill_marquee_text(std::size_t custom_count) {
    std::string text(10, ' ');
    text += "ALWAYS BACKUP IBDs";
    text.append(10, ' ');
    text += std::to_string(custom_count);
    text += " DDS files found";
    append(text, {13, product_banner});
    append_help(text);
    text.append(10, ' ');
    return text;
}

// A cut needs at least 4 characters, so a caption keeps at least 2: a length of 8 goes to 6, 4 and
// 2, and the next tick refills.
std::optional<std::string> marquee_step(std::string& marquee_text, std::size_t custom_count) {
    if (marquee_text.size() > 3) {
        marquee_text.erase(0, 2);
        return marquee_text;
    }
    marquee_text = refill_marquee_text(custom_count);
    return std::nullopt;
}

} // namespace varnwick
