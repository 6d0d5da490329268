#pragma once

#include "launch/command_line.h"

#include <QApplication>

#include <memory>

namespace zorp::launch {

// Constructs the application. Where no window system can be opened, Qt would abort after
// advising a reinstall; instead one line on standard error says what is missing and how to
// run the game, and the program ends with status 1 before anything else has happened. An X
// display that takes the connection and does not answer within a few seconds counts as none.
std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv, const CommandLine &line);

} // namespace zorp::launch
