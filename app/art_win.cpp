/*
 * Paints both background pictures back to front into a Canvas: first the panel with its band and
 * edge, then marks, text, frames and the bar's groove. Nothing is erased, so a later step covers
 * an earlier one and the order of calls matters. Round and slanted shapes go to fill_shape as
 * signed distances, which gives them soft edges, while straight lines are plain one-pixel fills.
 * Most places come from core/layout.h, which the list and the bars use as well, so the picture and
 * the windows over it stay in step.
 */
#include "app/art_win.h"

#include "app/control_colours_win.h"
#include "core/layout.h"

namespace varnwick::win {
namespace {

using layout::Box;

namespace palette {
constexpr Color panel_top{42, 47, 57};
constexpr Color panel_bottom{23, 26, 32};
constexpr Color band_top{56, 63, 76};
constexpr Color band_bottom{40, 45, 55};
constexpr Color band_rule{58, 118, 130};
constexpr Color outline{9, 10, 13};
constexpr Color highlight{74, 82, 97};
constexpr Color text{228, 232, 238};
constexpr Color muted{142, 152, 167};
constexpr Color accent{76, 166, 188};
// The checklist fills its current row with this same constant, so the picture's accent and that
// row change together.
constexpr Color accent_dark = control_colours::current;
constexpr Color glyph_light{205, 211, 221};
constexpr Color button_edge{78, 87, 102};
constexpr Color button_face{45, 51, 62};
constexpr Color plus{96, 206, 112};
constexpr Color minus{236, 88, 78};
constexpr Color sunken_outer{11, 12, 16};
constexpr Color sunken_inner{19, 21, 26};
constexpr Color raised_outer{82, 90, 105};
constexpr Color raised_inner{55, 61, 73};
// Also the list's background colour, so no seam shows between the frame and the list inside it.
constexpr Color well = control_colours::field;
constexpr Color groove{15, 17, 21};
} // namespace palette

// A one-pixel border: dark outline, light inner edge at top and left.
void draw_window_edge(Canvas& canvas) {
    const int w = canvas.width();
    const int h = canvas.height();
    canvas.fill({0, 0, w, 1}, palette::outline);
    canvas.fill({0, h - 1, w, 1}, palette::outline);
    canvas.fill({0, 0, 1, h}, palette::outline);
    canvas.fill({w - 1, 0, 1, h}, palette::outline);
    // The light edge starts one pixel in and is w - 2 long, so it stays inside the outline: at a
    // width of 331 it covers columns 1 to 329, between the outline's columns 0 and 330.
    canvas.fill({1, 1, w - 2, 1}, palette::highlight);
    canvas.fill({1, 1, 1, h - 2}, palette::highlight);
}

void draw_help_mark(Canvas& canvas, Box spot) {
    const Point centre{spot.left + spot.width / 2.0, spot.top + spot.height / 2.0};
    // One pixel less than half the spot, because fill_shape visits only the pixels of its box and
    // would cut off a soft edge that reached beyond it.
    const double radius = spot.width / 2.0 - 1.0;
    canvas.fill_shape(spot, palette::accent_dark,
                      [&](Point p) { return circle_distance(p, centre, radius); });
    // A second disc, 1.5 pixels smaller, leaves a ring of the darker accent around it.
    canvas.fill_shape(spot, palette::accent,
                      [&](Point p) { return circle_distance(p, centre, radius - 1.5); });
    canvas.text("?", {spot.left, spot.top, spot.width, spot.height - 1}, 17, true, {255, 255, 255},
                DT_CENTER | DT_VCENTER);
}

void draw_title(Canvas& canvas) {
    constexpr int left = 44;
    constexpr Box line{left, 9, 260, 22};
    canvas.text("Varnwick", line, 19, true, palette::text, DT_LEFT | DT_BOTTOM);
    // Measured with the same size and weight as the name was drawn with, or the gap of 8 pixels
    // before the second text would be wrong.
    const int after = left + canvas.text_width("Varnwick", 19, true) + 8;
    // DT_BOTTOM lines up the bottoms of the characters' cells, not their baselines. The smaller
    // font reaches less far below its baseline, so its box ends two pixels higher.
    canvas.text("for use with DX:IW", {after, line.top, line.right() - after, line.height - 2}, 12,
                false, palette::muted, DT_LEFT | DT_BOTTOM);
}

void draw_close_cross(Canvas& canvas, Box spot) {
    const double cx = spot.left + spot.width / 2.0;
    const double cy = spot.top + spot.height / 2.0;
    constexpr double arm = 3.2;
    const auto cross = [&](Point p) {
        // The smaller of two distances is the distance to both strokes joined, so the crossing is
        // blended once and gets no darker spot. A half width of 0.85 makes strokes 1.7 pixels
        // thick.
        return std::min(segment_distance(p, {cx - arm, cy - arm}, {cx + arm, cy + arm}, 0.85),
                        segment_distance(p, {cx + arm, cy - arm}, {cx - arm, cy + arm}, 0.85));
    };
    canvas.fill_shape(spot, palette::glyph_light, cross);
}

void draw_button(Canvas& canvas, Box spot) {
    canvas.fill_shape(spot, palette::button_edge,
                      [&](Point p) { return rounded_box_distance(p, spot, 3.5); });
    // The face is one pixel smaller on each side and its corner radius one pixel less, 2.5 against
    // 3.5, so the border keeps an even width around the corners.
    const Box face{spot.left + 1, spot.top + 1, spot.width - 2, spot.height - 2};
    canvas.fill_shape(spot, palette::button_face,
                      [&](Point p) { return rounded_box_distance(p, face, 2.5); });
}

void draw_plus(Canvas& canvas, Box spot) {
    // The button covers the whole spot, so it has to come before the sign.
    draw_button(canvas, spot);
    const double cx = spot.left + spot.width / 2.0;
    const double cy = spot.top + spot.height / 2.0;
    canvas.fill_shape(spot, palette::plus, [&](Point p) {
        return std::min(segment_distance(p, {cx - 4.5, cy}, {cx + 4.5, cy}, 1.3),
                        segment_distance(p, {cx, cy - 4.5}, {cx, cy + 4.5}, 1.3));
    });
}

void draw_minus(Canvas& canvas, Box spot) {
    draw_button(canvas, spot);
    const double cx = spot.left + spot.width / 2.0;
    const double cy = spot.top + spot.height / 2.0;
    canvas.fill_shape(spot, palette::minus, [&](Point p) {
        // The same length and thickness as the level stroke of the plus, so the two buttons match.
        return segment_distance(p, {cx - 4.5, cy}, {cx + 4.5, cy}, 1.3);
    });
}

// Two pixels of sunken edge around `inside`.
void draw_sunken_frame(Canvas& canvas, Box inside) {
    // The frame lies outside `inside`, so a caller has to leave two free pixels on every side of
    // the box.
    const Box outer{inside.left - 2, inside.top - 2, inside.width + 4, inside.height + 4};
    const Box inner{inside.left - 1, inside.top - 1, inside.width + 2, inside.height + 2};
    canvas.fill(outer, palette::raised_outer);
    // Each ring is filled light first, then darkened at the top and left. The dark lines stop one
    // pixel short, which leaves the light colour in the top right and bottom left corners.
    canvas.fill({outer.left, outer.top, outer.width - 1, 1}, palette::sunken_outer);
    canvas.fill({outer.left, outer.top, 1, outer.height - 1}, palette::sunken_outer);
    canvas.fill(inner, palette::raised_inner);
    canvas.fill({inner.left, inner.top, inner.width - 1, 1}, palette::sunken_inner);
    canvas.fill({inner.left, inner.top, 1, inner.height - 1}, palette::sunken_inner);
    canvas.fill(inside, palette::well);
}

void draw_panel(Canvas& canvas, int band_height) {
    canvas.fill_vertical_gradient({0, 0, canvas.width(), canvas.height()}, palette::panel_top,
                                  palette::panel_bottom);
    canvas.fill_vertical_gradient({0, 0, canvas.width(), band_height}, palette::band_top,
                                  palette::band_bottom);
    canvas.fill({0, band_height, canvas.width(), 1}, palette::band_rule);
    // Comes last so that the outline covers the ends of the band's rule. With a band height of 0
    // the rule falls on row 0 and disappears under the outline, so the progress picture shows
    // none.
    draw_window_edge(canvas);
}

} // namespace

void draw_main_picture(Canvas& canvas) {
    draw_panel(canvas, 35);
    draw_help_mark(canvas, layout::help_spot);
    draw_title(canvas);
    draw_close_cross(canvas, layout::close_spot);

    const Box selector = layout::preset_selector;
    // The box runs from 37 to 7 pixels before the selector, and the text is set to its right end,
    // so the label keeps that gap wherever the selector stands.
    canvas.text("Pick a preset:", {37, selector.top, selector.left - 37 - 7, selector.height}, 13,
                false, palette::text, DT_RIGHT | DT_VCENTER);
    draw_plus(canvas, layout::enable_spot);
    draw_minus(canvas, layout::disable_spot);
    draw_sunken_frame(canvas, layout::checklist);
    canvas.fill(layout::main_bar, palette::groove);
}

void draw_progress_picture(Canvas& canvas, HICON icon, std::string_view line_text) {
    draw_panel(canvas, 0);
    constexpr int icon_size = 24;
    // GDI may hold drawing calls back in a batch; this carries them out, so that the panel is in
    // the bitmap before the icon goes over it.
    GdiFlush();
    DrawIconEx(canvas.dc(), 10, 8, icon, icon_size, icon_size, 0, nullptr, DI_NORMAL);
    constexpr Box line{44, 4, 560, 32};
    if (line_text.empty()) {
        canvas.text("Applying the preset to the game's IBD files. Please stand by...", line, 15,
                    false, palette::text, DT_LEFT | DT_VCENTER);
    } else {
        // This text can have any length, so it is smaller and ends in an ellipsis at 604 at the
        // latest. The name on the right is set against the right end of its box, at 728.
        canvas.text(line_text, line, 13, false, palette::text,
                    DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
    }
    canvas.text("Varnwick", {600, line.top, 128, line.height}, 13, true, palette::muted,
                DT_RIGHT | DT_VCENTER);
    canvas.fill(layout::progress_bar, palette::groove);
}

} // namespace varnwick::win
