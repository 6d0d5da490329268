// The zorp.ini reader on arbitrary bytes: colours stay in range, texts come from single
// lines of the file, and a second read of the same file gives the same settings.
#include "input_file.h"
#include "store/settings_file.h"

#include <string>
#include <string_view>

namespace {

// Values no file can produce, so every change made by the reader shows.
zorp::Settings Unset() {
    zorp::Settings s;
    s.skin = s.player1 = s.player2 = "\n(unset)";
    s.backColorR = s.backColorG = s.backColorB = -1;
    s.fontColorR = s.fontColorG = s.fontColorB = -1;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using zorp::fuzz::Require;
    const std::string &path = zorp::fuzz::InputFile::Write(data, size);
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const zorp::Settings unset = Unset();

    zorp::Settings settings = unset;
    Require(!zorp::ReadSettings(path, settings), "a regular file is read");

    for (int zorp::Settings::*colour :
         {&zorp::Settings::backColorR, &zorp::Settings::backColorG, &zorp::Settings::backColorB,
          &zorp::Settings::fontColorR, &zorp::Settings::fontColorG, &zorp::Settings::fontColorB}) {
        const int value = settings.*colour;
        Require(value == -1 || (value >= 0 && value <= 255), "a colour is 0 to 255 or unchanged");
    }
    for (std::string zorp::Settings::*text :
         {&zorp::Settings::skin, &zorp::Settings::player1, &zorp::Settings::player2}) {
        const std::string &value = settings.*text;
        if (value == unset.*text)
            continue;
        Require(value.find_first_of("\r\n") == std::string::npos, "a text stays within its line");
        Require(input.find(value) != std::string_view::npos, "a text is taken from the file");
    }
    if (size == 0)
        Require(settings == unset, "an empty file changes nothing");

    zorp::Settings again = unset;
    Require(!zorp::ReadSettings(path, again), "a regular file is read again");
    Require(again == settings, "reading is repeatable");
    return 0;
}
