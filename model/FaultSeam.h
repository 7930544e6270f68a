#pragma once

// A seam for tests: makes the model raise one of its faults at a chosen place,
// as a real overflow or invalid operation there would. Unarmed it costs one
// atomic load.

#include "FloatingPointFault.h"

enum class FaultSite { SetPacketFromPoint, ComputeCoefficients, FillEigenTable, Frame };

// The next time the model passes `site`, it raises `kind` (once).
void ArmFault(FaultSite site, FloatingPointFaultKind kind);
void DisarmFaults();

// Called by the model where a fault of that site would arise.
void RaiseIfArmed(FaultSite site);
