#pragma once

// Makes the window's picture and data without a window: a session is sized,
// set and played through the entry points the window uses, and its frame plan
// is drawn with the window's painter and written with its export.

#include "CommandLine.h"

#include <QString>

// Runs a checked request inside a running QGuiApplication (for fonts). Returns the exit
// code: 0 when every file was written, 2 after one line on stderr naming what
// failed, with no file written.
int RunBatch(const TRequest& request);
