#pragma once

// Makes the window's picture and data without showing a window: the same
// window is built offscreen, sized, set and released as a user would, and
// its frame and export are written.

#include "CommandLine.h"

#include <QString>

// Runs a checked request inside a running QApplication. Returns the exit
// code: 0 when every file was written, 2 after one line on stderr naming what
// failed, with no file written.
int RunBatch(const TBatchRequest& request);
