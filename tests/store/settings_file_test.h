#pragma once

#include "store/settings_file.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// What the settings file's tests share with those that need POSIX calls
// (settings_file_posix_test.cpp).
namespace {

// A fresh folder holding the settings file as the window finds it.
class TempFolder : public zorp::test::TempFolder {
public:
    TempFolder() : zorp::test::TempFolder("zorp-ini") {}
    // The folder as the window holds it in `WinDir`.
    std::string winDir() const { return path().string() + "/"; }
    std::string iniPath() const { return zorp::SettingsPath(winDir()); }
};

std::string ReadBytes(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const std::string kBanner = "; Zorp! v1.0\r\n";

// The quit of the worked example: skin oak, dark green background, yellow text, Anna and Ben.
zorp::Settings WorkedExample() {
    zorp::Settings s;
    s.skin = "C:\\skins\\oak.zrp";
    s.backColorR = 0;
    s.backColorG = 128;
    s.backColorB = 0;
    s.fontColorR = 255;
    s.fontColorG = 255;
    s.fontColorB = 0;
    s.player1 = "Anna";
    s.player2 = "Ben";
    return s;
}

const std::string kWorkedExampleBytes = "[Zorp!]\r\n"
                                        "Skin=C:\\skins\\oak.zrp\r\n"
                                        "\r\n"
                                        "BackColorR=0\r\n"
                                        "BackColorg=128\r\n"
                                        "BackColorb=0\r\n"
                                        "FontColorR=255\r\n"
                                        "FontColorg=255\r\n"
                                        "FontColorb=0\r\n"
                                        "\r\n"
                                        "Player1=Anna\r\n"
                                        "Player2=Ben\r\n"
                                        "\r\n";

} // namespace
