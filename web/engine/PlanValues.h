#pragma once

// The session's frame plan as JavaScript values: numbers in typed arrays,
// colours as CSS text, texts as strings, absent parts as null. Nothing here
// decides what a frame shows; it only changes the plan's types.

#include "FramePlan.h"

#include <emscripten/val.h>

// {points: Int32Array [x0, y0, x1, y1, …], colour, width (px), dotted}
emscripten::val PolylineValue(const TPolyline& line);

// Every part of the plan, named as its field in lower camel case.
emscripten::val FramePlanValue(const TFramePlan& plan);

// {fromColumn, row, toColumn, headLength, headHalfWidth, text}
emscripten::val KickArrowValue(const TKickArrow& arrow);
