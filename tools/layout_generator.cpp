// Writes the board's layout as JSON, for the end-to-end tests that click and look where the
// window draws: places in twips, and the twips per pixel the widgets convert at.
#include "game/layout.h"
#include "ui/twips.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace layout = zorp::layout;

// Formats place(first) to place(last) as a JSON array, both ends included, so 0 to 4 gives five
// numbers. When first is greater than last the result is "[]".
template <class Place> std::string List(int first, int last, Place place) {
    std::string list = "[";
    for (int i = first; i <= last; ++i) {
        list += (i == first ? "" : ", ") + std::to_string(place(i));
    }
    return list + "]";
}

std::string Json() {
    using std::to_string;
    // Each value is finished JSON text, be it a number, an array or an object, and is pasted in
    // unquoted. Keys and values are not escaped, so neither may need it.
    const std::vector<std::pair<const char *, std::string>> entries = {
        {"twips_per_pixel", to_string(zorp::ui::kTwipsPerPixel)},
        {"cell", to_string(layout::kCell)},
        {"column_left", List(1, 3, layout::ColumnLeft)},
        {"row_top", List(1, 3, layout::RowTop)},
        {"column_target_top", to_string(layout::kColumnTargetTop)},
        {"column_target_height", to_string(layout::kColumnTargetHeight)},
        {"handle_left", List(1, 12, layout::HandleLeft)},
        {"handle_top", List(1, 12, layout::HandleTop)},
        {"stock_left", List(0, 4, [](int i) { return layout::kStockLeft[i]; })},
        {"stock_top", "{\"r\": " + to_string(layout::kRedStockTop) +
                          ", \"y\": " + to_string(layout::kYellowStockTop) + "}"},
        {"stock_size", to_string(layout::kStockSize)},
    };
    std::string json = "{";
    for (const auto &[key, value] : entries) {
        // The size is 1 only while the text is still the opening brace, so the first entry gets no
        // comma.
        json += std::string(json.size() > 1 ? ",\n" : "\n") + "  \"" + key + "\": " + value;
    }
    return json + "\n}\n";
}

} // namespace

// Returns 2 for a wrong command line and 1 when the output cannot be written.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.json\n", argv[0]);
        return 2;
    }
    const std::string json = Json();
    std::FILE *out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fputs(json.c_str(), out) >= 0;
    // The text may still sit in the stream's buffer, so a full disk can show up only at fclose. It
    // stands first in the condition so that the file is closed even after a failed fputs.
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
