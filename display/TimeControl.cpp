#include "Main.h"

void TMainForm::AddTimeEntries(QMenu&) {}
