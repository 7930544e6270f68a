#include "Main.h"

void TMainForm::AddExportEntries(QMenu&) {}
