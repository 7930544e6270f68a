#pragma once

// The window started with what the command line asks for, without a file to
// write: the mass and spring on their bars, the drawing area's size, the view
// and overlays, and the state played through the session's entry points as
// the mouse and menu play it; with --time it is held (Stopped) at that
// instant, and --measure measures it there.

#include "CommandLine.h"

#include <QString>

class TMainForm;

// Before the window is shown: its size; a size asked for opens the classic
// layout, even where the lesson layout was remembered.
void SetUpWindow(TMainForm& form, const TRequest& request);
// Once it is shown: the bars, the view, the state, the instant and the measurement.
// The result is a line on what could not be done, or empty.
QString StartWithState(TMainForm& form, const TRequest& request);
