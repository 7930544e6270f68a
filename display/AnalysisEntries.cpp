#include "Main.h"

void TMainForm::AddAnalysisEntries(QMenu&) {}
