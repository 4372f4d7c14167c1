#pragma once
// Checks for command-line values whose refusal names the value given, never the bounds of the
// type it is read into.
#include <CLI/CLI.hpp>

namespace pl {

// A finite number greater than 0 (frame counts, frame times, sizes).
CLI::Validator PositiveValue();
// A whole number of 0 or more (seeds).
CLI::Validator NonNegativeWhole();

}  // namespace pl
