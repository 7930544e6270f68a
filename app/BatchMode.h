#pragma once

// Makes the window's picture and data without a window: a session is sized,
// set and played through the entry points the window uses, and its frame plan
// is drawn with the window's painter and written with its export.

#include "CommandLine.h"

#include <QString>

class TSession;

// Runs a checked request inside a running QGuiApplication (for fonts). Returns the exit
// code: 0 when every file was written, 2 after one line on stderr naming what
// failed, with no file written.
int RunBatch(const TBatchRequest& request);

// The steps a batch run shares with a window started with a state, each through
// the session's entry points. Plays the requested state from t = 0, as the
// window's mouse and menu do; the result is the failure's line, or empty.
QString MakeState(TSession& session, const TBatchRequest& request);
// Measures the state at its current instant as the Measure entries do, which
// play the collapsed state from t = 0; the result is the outcome's line
// ("n=…" or "x_m=…"), or empty when nothing was measured.
QString Measure(TSession& session, TMeasurementKind kind);
// Goes to `time` (s), as --time asks; why it cannot be shown at the
// session's mass and spring, or empty.
QString GoToRequestedTime(TSession& session, double time);
