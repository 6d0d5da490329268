// Writes the game's built-in pictures, cursors, icon and sounds into the folder named
// on the command line, or with --skins the sample skins that are installed beside the game.
// The output depends on nothing but this code.
#include "board_pictures.h"
#include "byte_writer.h"
#include "cursor_drawings.h"
#include "gif_file.h"
#include "icon_file.h"
#include "sample_skins.h"
#include "sounds.h"
#include "wave_file.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char **argv) {
    using namespace zorp::tools;
    const bool skins = argc == 3 && std::string(argv[1]) == "--skins";
    if (argc != 2 && !skins) {
        std::cerr << "usage: " << argv[0] << " [--skins] OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[argc - 1]) + "/";
    try {
        if (skins) {
            WriteSampleSkins(folder);
            return 0;
        }
        WriteGif(folder + "column.gif", ColumnRaster(), ColumnTable());
        WriteGif(folder + "handle.gif", HandleRaster(), HandleTable());
        WriteIcon(folder + "red.ico", {TurnCursor(Red, DarkRed)});
        WriteIcon(folder + "yellow.ico", {TurnCursor(Yellow, Olive)});
        WriteIcon(folder + "slide_left.ico", {SlideCursor(true, 32), SlideCursor(true, 16)});
        WriteIcon(folder + "slide_right.ico", {SlideCursor(false, 32), SlideCursor(false, 16)});
        WriteIcon(folder + "speaker.ico", {Loudspeaker()});
        WriteBytes(folder + "start.wav", WaveBytes(StartSamples()));
        WriteBytes(folder + "move.wav", WaveBytes(MoveSamples()));
        WriteBytes(folder + "slide.wav", WaveBytes(SlideSamples()));
        WriteBytes(folder + "rinkel.wav", WaveBytes(RinkelSamples()));
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
