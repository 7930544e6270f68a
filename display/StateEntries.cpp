#include "Main.h"

void TMainForm::AddStateEntries(QMenu&) {}
