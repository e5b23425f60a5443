// The preset file reader and the preset run's block pass over arbitrary file
// bytes and a small checklist. The lines are the bytes less their line ends;
// the run reads no line past the last one (the lines are held in a vector of
// exactly their number, so that AddressSanitizer sees such a read); and the
// ticks change only as the applied blocks say: each entry ends as the last
// body line that concerns it asks ("*", "xbrick" or its own name), and a
// removal stops at the first "*" or "xbrick" without touching any IBD.
//
// Input: a config byte (low 3 bits: checklist entries; bit 3: remove; bit 4:
// the preset name is literal, else it is picked from the file's names by the
// next byte), that byte (or the literal's length and its bytes), one byte per
// entry (bit 7 ticked; bit 6 literal, its length in bits 0-5 and then its
// bytes; else named after the line of number bits 0-5), and the file's bytes.
#include "core/operation_host.h"
#include "core/state.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/process_file.h"
#include "ibd/operation_report.h"
#include "ibd/texture_index.h"
#include "presets/preset_file.h"
#include "presets/preset_run.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzzing::check;
using namespace varnwick;

// Records what a run asks of the window.
class WatchingHost final : public OperationHost {
public:
    std::vector<std::int16_t> busy;
    int yields = 0;
    int bar_changes = 0;

    void forM_working(std::int16_t Workbyte) override { busy.push_back(Workbyte); }
    void yield() override { ++yields; }
    bool main_window_visible() const override { return true; }
    int bar_width(ProgressBar) const override { return 0; }
    void set_bar_width(ProgressBar, int) override { ++bar_changes; }
    void set_current_entry(int) override {}
    void redraw_checklist() override {}
};

const std::string& preset_path() {
    static const fuzzing::process_file file(".ini");
    return file.path();
}

void write_file(std::string_view bytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(preset_path().c_str(), "wb"), &std::fclose);
    check(file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size(),
          "the fuzz file can be written");
}

void check_lines(std::string_view bytes, const State& state) {
    // The bytes less every CR and LF; one line per line end (CR LF, a lone
    // CR or a lone LF), and one more for text behind the last end.
    std::string text;
    std::size_t ends = 0;
    std::size_t tail = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++ends;
            tail = 0;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            text += bytes[i];
            ++tail;
        }
    }
    std::string joined;
    for (const std::string& line : state.preset_lines) {
        check(line.find_first_of("\r\n") == std::string::npos, "no line holds a CR or an LF");
        joined += line;
    }
    check(joined == text, "the lines are the bytes less their line ends");
    check(state.preset_lines.size() == ends + (tail > 0 ? 1 : 0), "one line per line end");

    std::size_t header = 0;
    for (const std::string& line : state.preset_lines) {
        const auto brace = line.find('{');
        if (brace != std::string::npos) {
            check(header < state.preset_names.size() &&
                      state.preset_names[header] == line.substr(0, brace),
                  "each header line gives the text before its first brace as a name");
            ++header;
        }
    }
    check(header == state.preset_names.size(), "only header lines give names");
}

// The body lines of every block that `name` opens, in file order, each block
// up to its closing line or the last line.
std::vector<std::string> applied_lines(const std::vector<std::string>& lines,
                                       const std::string& name) {
    std::vector<std::string> body;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto brace = lines[i].find('{');
        // A preset named "}" has ended before its first body line.
        if (brace == std::string::npos || lines[i].substr(0, brace) != name || name == "}") {
            continue;
        }
        while (i + 1 < lines.size() && lines[i + 1] != "}") {
            body.push_back(lines[++i]);
        }
        ++i; // the closing line
    }
    return body;
}

bool is_keyword(const std::string& line) {
    return line == "*" || line == "xbrick";
}

// A texture line acts on the entries of its exact name and on their twins,
// the entries of the same base name (the name less its last four bytes).
bool names_entry_or_twin(const std::vector<CustomTexture>& custom_dds, const std::string& line,
                         std::size_t entry) {
    for (const CustomTexture& named : custom_dds) {
        if (named.name == line && base_name(named.name) == base_name(custom_dds[entry].name)) {
            return true;
        }
    }
    return false;
}

struct EntrySpec {
    bool ticked;
    std::optional<std::string> literal;
    std::uint8_t line;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::input_reader in(data, size);
    const std::uint8_t config = in.byte();
    const std::size_t entry_count = config & 7u;
    const std::int16_t disablE_bit = (config & 8u) != 0 ? 1 : 0;
    const std::uint8_t pick = in.byte();
    std::optional<std::string> literal_name;
    if ((config & 16u) != 0) {
        literal_name = std::string(in.take(pick));
    }
    std::vector<EntrySpec> specs;
    for (std::size_t i = 0; i < entry_count; ++i) {
        const std::uint8_t b = in.byte();
        EntrySpec spec{(b & 0x80) != 0, std::nullopt, static_cast<std::uint8_t>(b & 0x3f)};
        if ((b & 0x40) != 0) {
            spec.literal = std::string(in.take(b & 0x3fu));
        }
        specs.push_back(spec);
    }
    const std::string_view bytes = in.rest();

    State state;
    write_file(bytes);
    check(import_presetS(state, preset_path()), "a written file can be read");
    // The lines are those of the file's text once it is in 1252.
    check_lines(preset_bytes_in_1252(std::string(bytes)), state);
    const std::vector<std::string> exact(state.preset_lines.begin(), state.preset_lines.end());
    state.preset_lines = exact;

    for (const EntrySpec& spec : specs) {
        std::string name = spec.literal.value_or(std::string());
        if (!spec.literal && !state.preset_lines.empty()) {
            name = state.preset_lines[spec.line % state.preset_lines.size()];
        }
        state.custom_dds.push_back({name, spec.ticked});
    }
    std::string preseT = literal_name.value_or(std::string());
    if (!literal_name && !state.preset_names.empty()) {
        preseT = state.preset_names[pick % state.preset_names.size()];
    }

    const State before = state;
    State blocks_only = state;
    const bool goes_on = apply_preset_blocks(blocks_only, preseT, disablE_bit);
    WatchingHost host;
    OperationReport report;
    enable_preseT(state, host, preseT, disablE_bit, report, OnFileFailure::stop);

    check(host.busy.size() >= 2 && host.busy.front() == 1 && host.busy.back() == 0,
          "the run is busy from its start to its end");
    check(host.yields == 0 && host.bar_changes == 0 && report.ok() && !report.files_changed,
          "without IBDs the run touches no file and no progress bar");
    for (std::size_t i = 0; i < state.custom_dds.size(); ++i) {
        check(state.custom_dds[i].ticked == blocks_only.custom_dds[i].ticked,
              "the run's ticks are those of its block pass");
        check(state.custom_dds[i].name == before.custom_dds[i].name, "the run changes no name");
    }

    std::vector<std::string> body = applied_lines(state.preset_lines, preseT);
    bool stopped = false;
    if (disablE_bit == 1) {
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (is_keyword(body[i])) {
                body.resize(i);
                stopped = true;
                break;
            }
        }
    }
    check(goes_on == !stopped, "only a removal that meets \"*\" or \"xbrick\" stops early");
    for (std::size_t i = 0; i < state.custom_dds.size(); ++i) {
        bool expected = before.custom_dds[i].ticked;
        for (const std::string& line : body) {
            if (is_keyword(line)) {
                expected = line == "*";
            } else if (names_entry_or_twin(state.custom_dds, line, i)) {
                expected = disablE_bit == 0;
            }
        }
        check(state.custom_dds[i].ticked == expected,
              "each entry ends as the last body line that concerns it or its twins asks");
    }
    return 0;
}
