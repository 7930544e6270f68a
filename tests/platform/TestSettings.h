#pragma once

// What windows keep between runs (the lesson layout, the Analysis window's
// place) goes, in every suite started by qt_test_main, to a folder of the
// test process's own, set before any test runs: a test never reads or writes
// the user's settings.

#include <QString>

QString SettingsFolder();
