#pragma once

// One line on the state that plays: how it was made and, for a Gaussian, how
// its width compares with the coherent width.

#include <QString>

class TSession;

QString DescribeInitialState(const TSession& session);
