// The bevelled window frame: five rings around an interior of the background colour.
#pragma once

// Outer corners in any order; the rings from the inside out, then the interior, all solid.
void DrawFrame(double x1, double y1, double x2, double y2);
