// The bevelled window frame: five rings around an interior of the background colour.
#pragma once

// (x1, y1) is the top-left outer corner and (x2, y2) the bottom-right. The rings are drawn from
// the inside out, then the interior, all solid; inner rings whose corners cross (a narrow frame
// while a window slides open) still cover the rectangle between them. Corners given as numbers
// are rounded ring by ring, halves to the even neighbour.
void DrawFrame(int x1, int y1, int x2, int y2);
void DrawFrame(double x1, double y1, double x2, double y2);
